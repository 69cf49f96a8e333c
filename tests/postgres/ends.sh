#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The PimVobjMgr authors
# SPDX-License-Identifier: Apache-2.0
#
# What pimvobj does when a PostgreSQL server, the way to it or what is asked of it fails: it ends in
# bounded time and says why, or goes on where that can be done; it stores nothing in part or twice,
# and shows no password. Usage: ends.sh PIMVOBJ CUT_PROXY [CASE...]
set -euo pipefail
program=$(realpath "$1") proxy=$(realpath "$2")
here=$(realpath "$(dirname "$0")")
cases=("${@:3}")
. "$here/server.sh"
. "$here/cards.sh"
servers_begin
cd "$work"
export HOME=$work/home TZ=UTC LC_ALL=C.UTF-8
unset XDG_DATA_HOME PIMVOBJ_STORE
mkdir home
failures=0
limit=110  # seconds for any command; an import looks a minute for a server that can be written
secret=s3cret

fail() {
  echo "${FUNCNAME[-2]}: $*"
  failures=$((failures + 1))
}

# ended STATUS WANTED PATTERN: judges a command, whose output is in `out`.
ended() {
  case $1 in
    $2) ;;
    124 | 137) fail "still runs after $limit s, and tells: $(tail -n 3 out)" ;;
    *) fail "exit $1 (wanted $2): $(tail -n 3 out)" ;;
  esac
  grep -Eq -- "$3" out || fail "output without /$3/: $(tail -n 3 out)"
  ! grep -q "$secret" out || fail "shows a password: $(grep "$secret" out)"
}

# ends WANTED PATTERN URL ARGS...
ends() {
  local status=0
  timeout --kill-after=5 $limit "$program" --store "$3" "${@:4}" >out 2>&1 </dev/null || status=$?
  ended $status "$1" "$2"
}

# database NAME: makes an empty one. url DATABASE [FOLDER [USER]]: by the socket in the folder.
database() { server_sql "$work/main" "CREATE DATABASE $1 OWNER pim"; }
url() { echo "postgresql:///$1?user=${3:-pim}&host=${2:-$work/main}"; }
stored() { "$program" --store "$(url "$1")" contacts count 2>/dev/null || echo 0; }

# begin_import DATABASE [URL]: sets `import`, the process of one of many files, once it has stored
# some. Nothing but the program keeps a file from coming twice.
begin_import() {
  local tries
  timeout --kill-after=5 $limit "$program" --store "${2:-$(url "$1")}" contacts import --keep-duplicates Many \
    >out 2>&1 </dev/null &
  import=$!
  for ((tries = 0; tries < 200; ++tries)); do
    [ "$(stored "$1")" -eq 0 ] || return 0
    kill -0 $import 2>/dev/null || break
  done
  fail "no import begins: $(cat out)"
}

# import_ends WANTED PATTERN
import_ends() {
  local status=0
  wait "$import" || status=$?
  ended $status "$1" "$2"
}

# holds DATABASE FOLDER all|begun: whether it has all cards of a folder, or of those files of which
# it has some.
holds() {
  local problem
  "$program" --store "$(url "$1")" contacts list --json >list.json 2>out || { fail "no list: $(cat out)"; return; }
  names_of_list <list.json >found.names
  cp "$2.names" wanted.names
  [ "$3" = all ] || names_of_begun "$2.names" found.names >wanted.names
  ! problem=$(names_differ wanted.names found.names) || fail "$problem"
  [ "$(jq '[.contacts[] | select(.groups == ["Friends"])] | length' list.json)" -eq "$(wc -l <found.names)" ] ||
    fail "contacts have lost their group"
}

# begin_proxy ARGS...: sets `way`, what it prints of where it listens, and `proxy_process`.
begin_proxy() {
  rm -f way
  "$proxy" "$@" >way 2>&1 &
  proxy_process=$!
  until [ -s way ]; do sleep 0.05; done
  way=$(head -n 1 way)
}

unreachable() {
  server_start "$work/down"
  server_stop "$work/down"
  ends 1 '^pimvobj: .*No such file or directory' "$(url pim "$work/down")" contacts list
  ends 1 '^pimvobj: .*could not translate host name "nosuch.invalid"' "postgresql://pim@nosuch.invalid/pim" \
    contacts list
  ends 1 '^pimvobj: .*Connection refused' "postgresql://pim:$secret@127.0.0.1:1/pim" contacts import Few
  # Without host and port that can be read, what is told of the URL has no password either.
  local broken
  for broken in "pim:$secret@[::1/pim" "pim:$secret%zz@localhost/pim" "pim:$secret@localhost:port/pim" \
    "pim@localhost/pim?password=$secret&nosuch=1"; do
    ends '[12]' '^pimvobj: ' "postgresql://$broken" contacts list
  done
}

refused() {
  ends 1 '^pimvobj: .*database "nosuch" does not exist' "$(url nosuch)" contacts list
  ends 1 '^pimvobj: .*role "nosuch" does not exist' "$(url pim "$work/main" nosuch)" contacts list
  server_sql "$work/main" 'CREATE ROLE crowd LOGIN CONNECTION LIMIT 0'
  ends 1 '^pimvobj: .*too many connections for role "crowd"' "$(url pim "$work/main" crowd)" contacts list
  database closed
  server_sql "$work/main" 'ALTER DATABASE closed ALLOW_CONNECTIONS false'
  ends 1 '^pimvobj: .*"closed" is not currently accepting connections' "$(url closed)" contacts list
  # In a database of somebody else, tables can't be made.
  server_sql "$work/main" 'CREATE ROLE guest LOGIN'
  ends 1 '^pimvobj: .*may make no tables in the schema public.*pimvobj store schema' "$(url pim "$work/main" guest)" contacts import Few
}

password() {
  local folder=$work/locked
  server_start "$folder"
  server_password "$folder" "$secret/part"
  ends 1 '^pimvobj: .*no password supplied' "$(url pim "$folder")" contacts list
  ends 1 '^pimvobj: .*password authentication failed for user "pim"' "$(url pim "$folder")&password=$secret" \
    contacts list
  ends 0 "^$few contacts imported" "postgresql://pim:$secret%2Fpart@/pim?host=$folder" contacts import Few
  PIMVOBJ_STORE="$(url pim "$folder")&password=$secret%2Fpart" "$program" contacts count >out 2>&1 || fail "$(cat out)"

  # Who looks at the processes sees no password either, once the program runs.
  "$program" --store "postgresql://pim:$secret%2Fpart@/pim?host=$folder" contacts import --keep-duplicates - \
    >out 2>&1 < <(cat Few/*.vcf; sleep 3) &
  import=$!
  sleep 1
  tr '\0' '\n' <"/proc/$import/cmdline" >arguments
  grep -q import arguments || fail "there is no command line: $(cat arguments out)"
  ! grep -q "$secret" arguments || fail "the command line shows a password"
  import_ends 0 'contacts imported'
}

read_only() {
  server_start "$work/primary"
  server_standby "$work/standby" "$work/primary"
  ends 0 "^$few contacts imported" "$(url pim "$work/primary")" contacts import Few
  local written
  written=$(server_sql "$work/primary" 'SELECT pg_current_wal_lsn()')
  server_until "$work/standby" "SELECT pg_last_wal_replay_lsn() >= '$written'"
  ends 0 "^$few$" "$(url pim "$work/standby")" contacts count
  ends 1 '^pimvobj: .*read-only' "$(url pim "$work/standby")" contacts import --keep-duplicates Few
  ends 1 '^pimvobj: .*session is read-only' "$(url pim "$work/standby")&target_session_attrs=read-write" contacts list
  server_remove "$work/standby"
  server_remove "$work/primary"
}

statement_timeout() {
  database slow
  ends 0 "^$few contacts imported" "$(url slow)" contacts import Few
  cat Many/*.vcf >many.vcf
  ends 1 '^pimvobj: .*statement timeout' "$(url slow)&options=-cstatement_timeout%3D1" contacts import many.vcf
  holds slow Few all
}

# Sessions are ended from outside, one after the other.
terminated() {
  local sessions=0
  database terminated
  begin_import terminated
  while [ $sessions -lt 5 ] && kill -0 $import 2>/dev/null; do
    sessions=$((sessions + $(server_sql "$work/main" \
      "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = 'terminated'" 2>/dev/null)))
    sleep 0.1
  done
  import_ends 0 "^$many contacts imported: .*, $many new, 0 already"
  [ $sessions -gt 0 ] || fail "the import ended ahead of all"
  holds terminated Many all
}

restarted() {
  database restarted
  begin_import restarted
  server_stop "$work/main"
  sleep 1
  server_start "$work/main"
  import_ends 0 "^$many contacts imported: .*, $many new, 0 already"
  holds restarted Many all
}

cut() {
  local timeouts='connect_timeout=2&tcp_user_timeout=2000&keepalives_idle=1&keepalives_interval=1&keepalives_count=2'
  database cut
  begin_proxy "$work/main/.s.PGSQL.$servers_port" --tcp
  begin_import cut "postgresql://pim@127.0.0.1:$way/cut?$timeouts"
  kill -USR1 $proxy_process
  import_ends 1 '^pimvobj: .*(timed out|timeout)'
  kill $proxy_process
  holds cut Many begun
}

lost_answer() {
  database lost
  mkdir lossy
  begin_proxy --lose-answer-of COMMIT --times 2 "$work/main/.s.PGSQL.$servers_port" "$work/lossy/.s.PGSQL.$servers_port"
  ends 0 "^$few contacts imported: .*, $few new, 0 already" "$(url lost "$work/lossy")" \
    contacts import --keep-duplicates Few
  kill $proxy_process
  [ "$(grep -c '^lost' way)" -eq 2 ] || fail "the proxy has lost $(grep -c '^lost' way) answers, not 2"
  holds lost Few all
}

# The table space is in memory, in the sight of the server alone, so that nothing stays mounted.
disk_full() {
  local url
  url=$(url small "$work/full")
  mkdir small
  unshare --mount true 2>out || { echo "disk_full: SKIPPED, since nothing can be mounted here: $(cat out)"; return; }
  unshare --mount bash -c '. "$1"
    mount -t tmpfs -o size=16m tmpfs "$2/small"
    chown "$servers_user" "$2/small"
    server_start "$2/full"' - "$servers_script" "$work"
  server_sql "$work/full" "CREATE TABLESPACE small LOCATION '$work/small'"
  server_sql "$work/full" 'CREATE DATABASE small OWNER pim TABLESPACE small STRATEGY file_copy'
  head -c 9000000 /dev/urandom | base64 -w 1000 |
    awk '{ printf "BEGIN:VCARD\r\nN:Long%d\r\nNOTE:%s\r\nEND:VCARD\r\n", NR, $0 }' >long.vcf
  ends 0 "^$few contacts imported" "$url" contacts import Few
  ends 1 '^pimvobj: .*No space left on device' "$url" contacts import long.vcf
  ends 0 "^$few$" "$url" contacts count
}

[ ${#cases[@]} -gt 0 ] || cases=(unreachable refused password read_only statement_timeout terminated restarted cut
  lost_answer disk_full)
server_start "$work/main"
make_files Few 40
make_files Many 1200
for folder in Few Many; do cat $folder/*.vcf | names_of_cards >$folder.names; done
few=$(wc -l <Few.names) many=$(wc -l <Many.names)
for case in "${cases[@]}"; do "$case"; done
[ $failures -eq 0 ] || { server_log "$work/main"; exit 1; }
