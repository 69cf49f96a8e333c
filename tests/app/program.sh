#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The PimVobjMgr authors
# SPDX-License-Identifier: Apache-2.0
#
# Runs pimvobj as a person does and compares exit status and output. Usage: program.sh PIMVOBJ ROOT
set -u
program=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export HOME=$work/home TMPDIR=$work/tmp TZ=UTC LC_ALL=C.UTF-8
mkdir tmp
unset XDG_DATA_HOME PIMVOBJ_STORE
failures=0
. "$root/tests/app/checks.sh"

# golden NAME ARGS...: what is printed, as tests/app/expected/NAME.txt has it.
golden() {
  local name=$1
  shift
  same "$name" "$(cat "$root/tests/app/expected/$name.txt")" "$("$program" "$@" 2>&1 </dev/null)"
}

records() { "$program" "$@" contacts list --json | jq -S '[.contacts[] | del(.tag, .photo)] | sort_by(.name)'; }

cp "$root"/samples/friends.vcf "$root"/samples/desktop.vcf "$root"/samples/phone-japan.vcf .
printf 'BEGIN:VCARD\nN:a\nTEL;:1\n' >bad.vcf
printf 'BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nEND:VCALENDAR\n' >new.ics
printf '\xff\xd8\xff\xe0' >photo.vcf
printf 'BEGIN:VCARD\nVERSION:3.0\nN:a\nEND:VCARD\n' >v3.vcf
: >empty.vcf
mkdir cards none
cp friends.vcf cards/A.VCF && mkdir cards/sub && cp desktop.vcf cards/sub/b.vcf && cp bad.vcf cards/c.txt
printf 'BEGIN:VCARD\nTITLE:\a' >control.vcf
mkfifo pipe.vcf

# wrong usage, with what was likely meant
check usage 2 'Commands of .contacts.' contacts
check usage 2 "^pimvobj: 'contacts import' needs PATH" contacts import
check usage 2 '^pimvobj: --group is empty' contacts import x --group ''
check usage 2 'either --group or --no-groups' contacts import x --group g --no-groups
check usage 2 "unknown code page 'NONSENSE'" contacts list --code-page NONSENSE
check usage 2 "unknown command 'contatcs'; did you mean 'contacts'" contatcs list
check usage 2 "unknown command 'lst' of 'todo'; did you mean 'list'" todo lst
check usage 2 "did you mean 'pimvobj calendar import x.vcs'" import x.vcs
check usage 2 '--la. could be --labels or --lang' show friends.vcf --la de
check usage 2 "unknown option '--sotr'; did you mean '--sort'" contacts list --sotr name
check usage 2 "unknown option '-x'" contacts list -qx
check usage 2 "'--sort' needs a value" contacts list --sort
check usage 2 "^Try 'pimvobj contacts list --help'" --store a.db contacts list --sotr name
check usage 2 "^Try 'pimvobj help' " help nosuch
check usage 2 "called 'foo'; --fields help names" contacts list --fields foo
check usage 2 'have no time: --sort takes name or key' contacts list --sort time
check usage 2 "'--json' takes no value" contacts list --json=x
check usage 2 "'todo list' has no option '--group'" todo list --group g
check usage 2 "takes vcard or vcalendar, not 'vcrad'; did you mean 'vcard'" inspect friends.vcf --as vcrad
check usage 2 "'x' is no key" contacts show x
check usage 2 'either words or files' contacts count friends.vcf ann
check usage 2 'either keys or a group' contacts delete 1 --group g
same alone '2 0 ' "$("$program" >alone.out 2>err; echo $? "$(wc -c <alone.out)" "$(grep -c . err | grep -c '^0')" | sed 's/ 0$/ /')"
# help and version, wherever they stand
check version 0 '^pimvobj [0-9]' --version
check version 0 '^pimvobj [0-9]' contacts list -V
for command in '' contacts 'contacts list' 'todo export' inspect; do
  same "help-$command" "$("$program" $command --help)" "$("$program" help $command)"
  same "help-$command" 1 "$("$program" $command -h | grep -c '^Examples:')"
done
check help-topic 0 '^  129  SIGHUP' help exit-statuses
check help-topic 0 '^  .PIMVOBJ_STORE ' store --help
check help-topic 2 "unknown command or topic 'formts'; did you mean 'formats'" help formts
check help-topic 2 "did you mean 'pimvobj contacts list'" help list
check help-topic 2 "^pimvobj: extra operand 'x'" help formats x
same help-noun 0 "$("$program" memo import --help | grep -c '[{}]')"
[ -e /dev/full ] && { "$program" --help >/dev/full 2>/dev/null; same full-help 1 $?; }

# files that can't be imported
check missing 1 '^pimvobj: missing.vcf: .*No such file' contacts import missing.vcf
check fifo 3 '^pimvobj: pipe.vcf: .*it is empty' contacts import pipe.vcf
check device 1 '^pimvobj: /dev/null: ' contacts import /dev/null
check folder 1 '^pimvobj: none: no .vcf file' contacts import none
check rejected 3 '^pimvobj: bad.vcf:3: Error parsing vCard; nothing' contacts import bad.vcf
check first-use 3 '; 1 file refused; the store is new.db$' --store new.db contacts import bad.vcf
check others-go-on 3 '^1 contact imported: 2 in 2 files, 1 new, 0 already there, 1 refused; 1 file refused' contacts import bad.vcf desktop.vcf --store go-on.db
check calendar 3 'new.ics: no contact begins in it: .*iCalendar 2.0' contacts import new.ics
check picture 3 'photo.vcf: .*JPEG' contacts import photo.vcf
check empty 3 'empty.vcf: .*it is empty' contacts import empty.vcf
same nothing-stored 0 "$(find "$HOME" -name 'zevo*' | wc -l)"

# import, list, again
check import 0 '^4 contacts imported: 4 in 2 files, 4 new, 0 already there, 0 refused; 1 picture kept; 2 groups made$' contacts import cards
check again 0 '^0 contacts imported: 4 in 2 files, 0 new, 4 already there, 0 refused$' -q contacts import cards
check list 0 'Alice Martin .*alice.martin@example.org .*Friends' contacts list
same picture 1 "$(find "$HOME/.local/share/Tessaly Works/Tessaly Deskmate IV/CallerId" -name 'zevo*.png' | wc -l)"
same input '田中' "$("$program" --store japan.db contacts import - --group J <phone-japan.vcf >/dev/null &&
  "$program" contacts list --json --store japan.db | jq -r '.contacts[1] | select(.groups == ["J"]) | .name.family_name')"

# options stand anywhere, and two hyphens end them
cp friends.vcf ./-odd.vcf
sed -i '/^PHOTO/,/^\r*$/d' ./-odd.vcf
check anywhere 0 '^3 contacts imported' --store=any.db -q contacts import -- -odd.vcf
same anywhere "$("$program" contacts list --json)" "$("$program" --json contacts list)"
same anywhere 3 "$(POSIXLY_CORRECT=1 "$program" contacts count --store any.db)"
# FIFOs and streams
same process-substitution 3 "$("$program" contacts count <(cat friends.vcf))"
same stdin 3 "$("$program" contacts count /dev/stdin <friends.vcf)"
(sleep 0.2; cat friends.vcf >pipe.vcf) &
same slow-fifo 3 "$("$program" contacts count pipe.vcf)"
check several 1 '^friends.vcf:3$' contacts count friends.vcf missing.vcf
check several 0 '^1 contact$' inspect friends.vcf desktop.vcf
# lists: every field has a title, and orders put nothing away
for kind in contacts calendar; do
  check "$kind-fields" 0 . --store any.db $kind list --fields "$("$program" $kind list --fields help | paste -sd,)"
done
same sort-name 'Alice Martin|Jürgen Müller|Pat Sample' "$("$program" --store any.db contacts list --sort name --fields name --csv | tail -n +2 | tr -d '\r' | paste -sd'|')"
same sort-json "$("$program" contacts list --jsonl | jq -sS 'map(.tag) | sort')" "$("$program" contacts list --json --sort name | jq -S '[.contacts[].tag] | sort')"
printf 'BEGIN:VCARD\nN:A"b;c, d\nNOTE;QUOTED-PRINTABLE:x=0D=0Ay\n' >csv.vcf
check csv-in 0 . --store csv.db contacts import csv.vcf
same csv 'name,note
"c, d A""b","x
y"' "$("$program" --store csv.db contacts list --csv --fields name,note | tr -d '\r')"
check all-of-a-file 0 '^Pat Sample$' show --all friends.vcf
# Each as it shows alone, whatever its form; a calendar with nothing in it is told.
printf 'BEGIN:VTODO\nSUMMARY:Pay\nEND:VTODO\nBEGIN:VCALENDAR\nEND:VCALENDAR\n' >todo-behind.vcs
cat friends.vcf todo-behind.vcs >both.vcf
same all-of-both "$("$program" show --all friends.vcf && echo && "$program" show todo-behind.vcs)" \
  "$("$program" show --all both.vcf 2>both.told)"
same told-of-both 'pimvobj: both.vcf: no record begins in it: it looks like a calendar, which '\''calendar import'\'' reads' \
  "$(cat both.told)"

# losses, and what would not come back: each with its reason
printf 'BEGIN:VCARD\nFN:A\nX:1\nTITLE:\nTEL;TYPE=A,B:1\nEND:VCARD\n' >losses.vcf
check losses 0 '^losses.vcf:5: TEL: changed: a type or other parameter without effect .TYPE=A,B.$' inspect --losses losses.vcf
check losses-totals 0 '^losses.vcf: 6 lines: 1 kept, 1 changed, 2 dropped, 2 frame$' inspect --losses losses.vcf
check losses-strict 4 . inspect --losses --strict losses.vcf
check losses-none 0 . inspect --losses --strict "$root"/samples/calendar.vcs
check losses-stdin 3 '^standard input: 0 lines' inspect --losses -
check strict-alone 2 'strict goes with --losses' inspect --strict losses.vcf
same losses-json '{"form":"vcard","rejected":true,"totals":{"lines":5,"frame":2,"kept":0,"changed":0,"dropped":1,"unread":2}}' \
  "$(printf 'X:"\1\n\nBEGIN:VCARD\nTEL;\n:1' | "$program" inspect --losses --json - 2>/dev/null | jq -c 'del(.lines)')"
same losses-name '"A\"é"' "$(printf 'A"é:1' | "$program" inspect --losses --json - 2>/dev/null | jq -c '.lines[0].name')"
check check 0 '^friends.vcf: 3 contacts, which come back as they were; a second export equals the first$' check friends.vcf
printf 'BEGIN:VCARD\nFN:A\nN:;\nBDAY:x\nORG:;\nEND:VCARD\n' >limits.vcf
printf 'BEGIN:VEVENT\nDTCREATE:20100105T120000Z\nTZ:+09\nPRIORITY:1\nDUE:20100105T120000Z\nCATEGORIES:APPOINTMENT;BIRTHDAY\nX-COLOR:a\nXRULE:D1\nAALARM:;P1D\nEND:VEVENT\nBEGIN:VTODO\nDTEND:20100105T120000Z\nRRULE:D1 20100230T000000\nDUE:20100230\n' >limits.vcs
check check-limits 4 '^  created_time: "2010-01-05T12:00:00" comes back as null: the stamp of creation is written as' check limits.vcs
same check-reasons '3 11 0' "$("$program" check --json limits.vcf limits.vcs 2>/dev/null | jq -s '"\(.[0].differences | length) \(.[1].differences | length) \([.[].differences[] | select(.reason == null)] | length)"' -r)"
printf 'BEGIN:VCARD\nFN:A\nTEL;:1\n' >rejected.vcf
check check-rejected 3 '^pimvobj: rejected.vcf:3: Error parsing vCard$' check rejected.vcf
check rejected-line 3 '^    TEL;:1$' inspect rejected.vcf

# what is rejected is put aside byte for byte, and the others come in as if it had never been there
good() { printf 'BEGIN:VEVENT\nSUMMARY:%s\nDTSTART:20100105T120000Z\nEND:VEVENT\n' "$1"; }
bad() { printf 'BEGIN:VTODO\nSUMMARY:%s\nATTACH;BASE64:QU*D\n\nEND:VTODO\n' "$1"; }
frame() { printf 'BEGIN:VCALENDAR\nVERSION:1.0\n%s\nEND:VCALENDAR\n' "$1"; }
{ frame "$(good One; bad Two; good Three)"; frame "$(bad Four)"; } >damaged.vcs
{ frame "$(good One; good Three)"; frame ''; } >whole.vcs
check rejects 3 '^2 items imported: 4 in 1 file, 2 new, 0 already there, 2 refused; the store is damaged.db$' --store damaged.db calendar import damaged.vcs --rejects aside.vcs
check whole 0 '^2 items imported: 2 in 1 file, 2 new' --store whole.db calendar import whole.vcs
same aside "$(bad Two; bad Four)" "$(cat aside.vcs)"
same rest "$("$program" --store whole.db calendar list --jsonl)" "$("$program" --store damaged.db calendar list --jsonl)"
check aside-again 3 '^pimvobj: aside.vcs:3: Error parsing vCalendar; nothing of this file is imported; --rejects FILE takes the others$' --store damaged.db calendar import aside.vcs
check aside-counted 3 '^0 items imported: 2 in 1 file, 0 new, 0 already there, 2 refused; 1 file refused$' --store damaged.db calendar import aside.vcs
check told-item 3 '^pimvobj: damaged.vcs:9: ATTACH: rejected: a byte that belongs to no base64, in the to-do of Two; put into aside2.vcs$' --store damaged.db calendar import damaged.vcs --rejects aside2.vcs
check no-parts 3 'Error parsing vCalendar; nothing of this file is imported$' --store damaged.db calendar import rejected.vcf --rejects none.vcs
same none-made no "$([ -e none.vcs ] && echo yes || echo no)"
check report-of-two 0 . --store r.db calendar import whole.vcs "$root"/samples/calendar.vcs --report both.jsonl
same report-lines 'whole.vcs 15 calendar.vcs 29' "$(jq -r '"\(.file | split("/") | last) \(.totals.lines)"' both.jsonl | paste -sd' ')"
check report-no-folder 1 'can.t be made: No such file' --store r.db calendar import whole.vcs --report no/such.jsonl
check report-dash 2 'report takes the name of a file' --store r.db calendar import whole.vcs --report -

# exit statuses as their table has them
printf 'BEGIN:VCARD\nN:A\nX-FOO:1\nEND:VCARD\n' >lossy.vcf
while read -r status command; do
  "$program" $command >/dev/null 2>&1 </dev/null
  same "status of $command" "$status" $?
done < <(sed -n 's/^| \([0-9]*\) .*| `pimvobj \(.*\)` |$/\1 \2/p' "$root/docs/exit-statuses.md")

# the round trip, pictures too
check export 0 '^4 contacts exported$' contacts export out
check export-again 1 '^pimvobj: out: isn.t empty; --force' contacts export out
check export-forced 0 '^4 contacts exported$' contacts export out -f
same export-files 8 "$(find out -name '*.vcf' | wc -l)"
rm -f out/*'(2)'*
before=$(records)
pictures=$(cat "$HOME"/.local/share/Tessaly*/*/CallerId/* | md5sum)
export HOME=$work/other
check back 0 '^4 contacts imported' contacts import out
same round-trip "$before" "$(records)"
same round-trip-pictures "$pictures" "$(cat "$HOME"/.local/share/Tessaly*/*/CallerId/* | md5sum)"
# what is written reads back, unless it is to be to the letter
long=$(printf 'x%.0s' {1..68})
printf 'BEGIN:VCARD\nN:Long;A\nNOTE;QUOTED-PRINTABLE:%s=20y\nNOTE:%s\nTEL;BASE64:\n MQoy\n\nEND:VCARD\n' "$long" "$long" >long.vcf
check long 0 '^1 contact imported' --store long.db contacts import long.vcf
check long-out 0 '^1 contact exported' --store long.db contacts export reads
check long-letter 0 '^1 contact exported' --store long.db contacts export --to-the-letter letter
same reads-back "1 1" "$(grep -c '^=20y' reads/ALong.vcf) $(grep -c '^TEL:1 2' reads/ALong.vcf)"
same to-the-letter "1 1" "$(grep -c '^ y' letter/ALong.vcf) $(grep -c '^2' letter/ALong.vcf)"
check export-into-file 1 'bad.vcf' contacts export bad.vcf

# inspect leaves nothing behind
check inspect 3 '^\{"rejected": true, "messages": \["Error parsing vCard"\], "contacts": \[' inspect bad.vcf --json
check inspect 0 'Picture: zevo' inspect friends.vcf
check inspect-folder 1 '^pimvobj: none: ' inspect none
same inspect-control '"\u0007"' "$(printf 'BEGIN:VCARD\nTITLE:\a' | "$program" inspect - --json | jq '.contacts[0].org_title')"
check inspect-control 0 'Title: .u0007' inspect control.vcf
same temporary '' "$(ls tmp)"

# previews, in the user's language, of text in any form
same show "$(printf 'Kontakt\n\nName:\nAnn Lee\nNummer #0:\n1\n')" "$(printf 'BEGIN:VCARD\nN:Lee;Ann\nTEL:1\n' | LC_ALL=de_DE.UTF-8 "$program" show -)"
same show-utf16 'Ann Lée' "$(printf 'BEGIN:VCARD\nN:Lée;Ann\n' | iconv -f UTF-8 -t UTF-16 | "$program" show - --lang fr | sed -n 4p)"
same show-code-page 'Ann Lée' "$(printf 'BEGIN:VCARD\nN:L\xe9e;Ann\n' | "$program" show - --code-page CP1252 | sed -n 4p)"
same show-own-labels 'Mine:' "$(printf 'VCARD_Name = Mine\n' >own.labels && "$program" show friends.vcf --labels own.labels | sed -n 3p)"
# whatever the readers take begins: a word may be cut, and something may stand ahead of it
for begin in VTODO VTod vt; do
  same "show-$begin" 'Due date:' "$(printf 'junk\nBEGIN:%s\nDUE:20100306T100000Z\n' "$begin" | "$program" show - | sed -n 3p)"
done
same show-event 'Schedule' "$(printf 'BEGIN:VEV\nSUMMARY:x\n' | "$program" show - | sed -n 1p)"
same show-card 'Contact' "$(printf '\n\nbegin:vc\nN:x\n' | "$program" show - | sed -n 1p)"
check show-version 0 'v3.vcf: this is vCard 3.0, read as far' show v3.vcf
check show-language 2 "no labels for language 'xx'; there are en," show friends.vcf --lang xx
check show-bad-labels 1 'friends.vcf: not "key = text"' show desktop.vcf --labels friends.vcf
check show-rejected 3 'bad.vcf:3: Error parsing vCard' show bad.vcf

# calendars
printf 'BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Lunch\nDTSTART:20100305T113000Z\nDTEND:20100305T123000Z\nRRULE:X\nEND:VEVENT\nBEGIN:VTODO\nSUMMARY:Milk\nDUE:20100306T100000Z\nEND:VTODO\nBEGIN:VMEMO\nSUMMARY:Idea\nEND:VMEMO\nEND:VCALENDAR\n' >all.vcs
check count 0 '^3( |$)' memo count all.vcs
# every kind of rule, alarm, status and date as people see them
cat "$root"/tests/data/{todos-and-memos,rules,all-day}.vcs >items.vcs
golden card inspect "$root"/tests/data/every-property.vcf
golden items inspect items.vcs
same items-json 24 "$("$program" inspect items.vcs --json | jq '.calendars | length')"
for kind in calendar todo memo; do
  check "$kind-in" 0 'imported: 24 in 1 file' --store kinds.db $kind import --keep-duplicates items.vcs
  golden $kind --store kinds.db $kind list
done
same kinds-json '[18,6,3]' "$(for kind in calendar todo memo; do "$program" --store kinds.db $kind list --json; done | jq -sc 'map(.calendars | length)')"
check bad-rule 0 'all.vcs:6: RRULE of .Lunch.: not a rule' calendar import all.vcs --store cal.db
check todos 0 '^1 to-do imported: 3 in 1 file' todo import all.vcs --store todo.db
check calendar-again 0 '^0 items imported: 3 in 1 file, 0 new, 2 already there' calendar import all.vcs --skip-duplicates --store cal.db
check calendar-list 0 '2010-03-05 11:30 .*Lunch' calendar list --store cal.db
check calendar-export 0 '^1 event' calendar export one.vcs --store cal.db
same calendar-bytes "$(printf 'BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nSUMMARY:Lunch\r\nDTSTART:20100305T113000Z\r\nDTEND:20100305T123000Z\r\nEND:VEVENT\r\nEND:VCALENDAR' | md5sum)" "$(md5sum <one.vcs)"
check export-none 0 'no memo is chosen' memo export none.vcs --store cal.db
check inspect-calendar 0 '"calendars": \[' inspect all.vcs --json

# a copy of a store holds all that it holds, and lies in an empty one
dump() {
  for list in 'contacts list --jsonl' 'calendar list --jsonl' 'history --json' 'original list --json'; do
    "$program" --store "$1" $list
  done
}
check copy 0 '^[1-9][0-9]+ rows copied from japan.db to copy.db$' store copy --from japan.db --to copy.db
same copy "$(dump japan.db)" "$(dump copy.db)"
check copy-again 1 '^pimvobj: copy.db: holds something already .*; nothing is copied$' store copy --from japan.db --to copy.db
check copy-itself 1 'copy.db: is the store that is copied; nothing is copied$' store copy --from copy.db --to none/../copy.db
check copy-nothing 1 '^pimvobj: no.db: there is no store$' store copy --from no.db --to copy2.db
same copy-nothing no "$([ -e copy2.db ] && echo yes || echo no)"
check copy-usage 2 "'store copy' needs --to" store copy --from copy.db
check copy-usage 2 'either --store or --from' store copy --store a.db --from copy.db --to b.db
if "$program" store schema >schema.sql 2>&1; then
  same schema 1 "$(grep -c '^CREATE TABLE IF NOT EXISTS "contacts"' schema.sql)"
  check no-server 1 '^pimvobj: postgresql://ann@localhost:1/pim: there is no connection' \
    --store 'postgresql://ann:s3cret@localhost:1/pim' contacts list
  check url 1 '^pimvobj: postgresql://...: a / or @ in' --store postgresql://ann:s3/cret@h/pim contacts import friends.vcf
else
  check schema 1 'built without PostgreSQL' store schema
  check no-server 1 '^pimvobj: postgresql://ann:\*\*\*@h: .*without PostgreSQL$' --store postgresql://ann:s3cret@h contacts list
fi

# no message has a password of a URL, whatever is wrong, nor has the list of processes
url='postgresql://ann:s3cret@localhost:1/pim?sslpassword=s3cret'
while read -r command; do
  same "password: $command" 0 "$("$program" ${command//URL/$url} 2>&1 </dev/null | grep -c s3cret)"
done <<'COMMANDS'
--store URL contacts list
--store=URL contacts import friends.vcf --dry-run
--stroe=URL contacts list
--stroe URL contacts list
--URL contacts list
URL contacts list
contacts URL
contacts list --store
contacts list --store=a --sort URL
contacts import URL --store pw.db
contacts export URL/x --store any.db
store copy --from URL --to copy3.db
store copy --from URL --to URL
store copy --from copy.db --to=URL
help URL
COMMANDS
PIMVOBJ_STORE=$url check environment 1 '^pimvobj: postgresql://ann' contacts list
"$program" "--store=$url" inspect pipe.vcf >/dev/null 2>&1 &
for ((i = 0; i < 50; ++i)); do
  title=$(tr '\0' ' ' <"/proc/$!/cmdline")
  [[ $title != *inspect* || $title == *s3cret* ]] || break
  sleep 0.01
done
same process-title '--store=postgresql://ann:******@localhost:1/pim?sslpassword=****** inspect pipe.vcf ' "${title#* }"
wait

# stores that can't be opened
check no-folder 1 "^pimvobj: none/x/y.db: " --store none/x/y.db contacts list
check folder-store 1 '^pimvobj: none: is a folder' --store none contacts list
check foreign 1 '^pimvobj: bad.vcf: not a store' --store bad.vcf contacts import friends.vcf
same foreign-untouched "$(printf 'BEGIN:VCARD\nN:a\nTEL;:1\n' | md5sum)" "$(md5sum <bad.vcf)"
[ -e /dev/full ] && { "$program" contacts list >/dev/full 2>/dev/null; same full-output 1 $?; }

[ -e /dev/full ] && check full-disk 1 '/dev/full: No space' --store cal.db calendar export /dev/full
check no-way 1 'no-such/x.vcs: can.t be written' --store cal.db calendar export no-such/x.vcs
check not-a-folder 1 'all.vcs/x: ' contacts export all.vcs/x
same homeless 1 "$(env -u HOME "$program" contacts list 2>&1 | grep -c "no store: HOME isn't set")"

# a signal ends it the same way from the first moment on; ahead of that it hits this script's child
trap - EXIT
for ((i = 0; i < 40; ++i)); do
  "$program" --store sig.db contacts import cards >/dev/null 2>&1 &
  sleep "0.00$((i % 10))"
  kill -TERM $! 2>/dev/null
  wait $! 2>/dev/null
  status=$?
  [ $status -eq 0 ] || [ $status -eq 143 ] || same signal '0 or 143' $status
done
trap 'rm -rf "$work"' EXIT

# what a terminal gets besides: progress once half a second has gone, and no control bytes
if command -v script >/dev/null; then
  terminal() { script -qec "$1" /dev/null </dev/null; }
  same progress 1 "$(terminal "(sleep 0.7; cat friends.vcf) | '$program' --store t.db contacts import -" | grep -c '1 file, 3 records')"
  same no-escapes 0 "$(terminal "(sleep 0.7; cat friends.vcf) | '$program' --store u.db contacts import -" | grep -c $'\\033')"
  same zone 1 "$(TZ=Europe/Berlin terminal "'$program' show all.vcs" | grep -c '^times are UTC; in Europe/Berlin 12:30 to 13:30')"
  same visible 1 "$(printf 'BEGIN:VCARD\nN:\033[31m;x\n' >red.vcf; terminal "'$program' show red.vcf" | grep -c 'u001B')"
fi

[ "$failures" -eq 0 ] && echo "all is as it should be"
exit "$((failures > 0))"
