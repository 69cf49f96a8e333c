// SPDX-FileCopyrightText: 2026 The PimVobjMgr authors
// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "pim/store/ImportHistory.h"
#include "pim/store/PostgresStore.h"
#include "pim/store/SqliteStore.h"
#include "tests/store/PostgresFixture.h"
#include "tests/store/SampleRecords.h"

namespace pim {
namespace {

using testing::AtOnce;
using testing::ServerProgram;

using PostgresStoreTest = testing::PostgresFixture;

TEST_F(PostgresStoreTest, IsMadeOnceByManyAtOnce) {
  std::atomic<int> made = 0;
  AtOnce(10, [&](int) {
    const PostgresStore store(schema_.Url());
    made += store.IsNew() ? 1 : 0;
  });
  EXPECT_EQ(made, 1);
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM StoreVersions"), "1");
}

TEST_F(PostgresStoreTest, RefusesWhatIsNoStoreOfItsOwn) {
  EXPECT_THROW(PostgresStore(schema_.Url(), StoreAccess::ReadOnly), NoStoreError);
  EXPECT_THROW(PostgresStore(schema_.Url(), StoreAccess::Existing), NoStoreError);
  other_.Run("CREATE TABLE pictures (here text)");
  EXPECT_NE(ProblemOf(schema_.Url()).find("not a store of this program"), std::string::npos);
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"), "1");
  other_.Run("DROP TABLE pictures");
  { const PostgresStore made(schema_.Url()); }
  other_.Run("UPDATE StoreVersions SET version = 99");
  EXPECT_NE(ProblemOf(schema_.Url()).find("version 99, newer"), std::string::npos);
  std::string nowhere = schema_.Url();
  nowhere += "_not_there";
  EXPECT_NE(ProblemOf(nowhere).find("CREATE SCHEMA"), std::string::npos);
}

// What is missing comes back, and what is there stays.
TEST_F(PostgresStoreTest, TakesAnEarlierVersionOver) {
  {
    PostgresStore store(schema_.Url());
    ASSERT_EQ(Save(store, u"Ann"), 1);
  }
  other_.Run(
      "ALTER TABLE Contacts DROP COLUMN phonetic_prefix; DROP TABLE PictureNames; "
      "UPDATE StoreVersions SET version = 1");
  EXPECT_NE(ProblemOf(schema_.Url(), StoreAccess::ReadOnly).find("earlier version"),
            std::string::npos);
  PostgresStore store(schema_.Url());
  EXPECT_FALSE(store.IsNew());
  CContacts contacts;
  EXPECT_EQ(store.LoadContacts(contacts), 1) << store.LastError();
}

// Each of the three roles of a server can do its part and no more.
TEST_F(PostgresStoreTest, RolesHaveTheRightsTheyNeed) {
  const std::string reader = schema_.name() + "_reader";
  const std::string importer = schema_.name() + "_importer";
  ServerProgram admin(UrlFor("postgres"));
  admin.Run("CREATE ROLE " + reader + " LOGIN; CREATE ROLE " + importer +
            " LOGIN; GRANT USAGE ON SCHEMA " + schema_.name() + " TO " + reader + ", " + importer);
  const std::string problem = ProblemOf(UrlFor(importer));
  EXPECT_NE(problem.find("'pimvobj store schema'"), std::string::npos) << problem;
  EXPECT_NE(problem.find("GRANT CREATE ON SCHEMA " + schema_.name() + " TO " + importer),
            std::string::npos);
  other_.Run(PostgresStore::SchemaSql());  // by the owner
  const std::string tables = " ON ALL TABLES IN SCHEMA " + schema_.name() + " TO ";
  other_.Run("GRANT SELECT" + tables + reader + "; GRANT SELECT, INSERT, UPDATE, DELETE" + tables +
             importer + "; GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA " +
             schema_.name() + " TO " + importer);
  {
    PostgresStore store(UrlFor(importer), StoreAccess::Existing);
    ImportHistory& history = *store.History();
    ASSERT_EQ(history.BeginImport({"contacts import", {}}), 1) << store.LastError();
    StoreTransaction transaction(store);
    ASSERT_TRUE(history.BeginFile("a.vcf", "bytes"));
    EXPECT_EQ(Save(store, u"Ann", false), 1) << store.LastError();
    EXPECT_GT(SaveGroup(store, u"Friends"), 0);
    ASSERT_TRUE(history.EndFile({}, true) && transaction.Commit() && history.EndImport());
    UndoResult result;
    EXPECT_EQ(history.Undo({.import = {}, .dryRun = true}, result), 0) << store.LastError();
    EXPECT_EQ(result.contacts, 1);
  }
  {
    PostgresStore only(UrlFor(reader), StoreAccess::ReadOnly);
    CContacts contacts;
    EXPECT_EQ(only.LoadContacts(contacts), 1) << only.LastError();
    EXPECT_EQ(Save(only, u"Bob"), -1);
    EXPECT_NE(only.LastError().find("for reading alone"), std::string::npos);
    PostgresStore store(UrlFor(reader), StoreAccess::Existing);
    EXPECT_EQ(Save(store, u"Bob"), -1);
    EXPECT_NE(store.LastError().find("not allowed"), std::string::npos) << store.LastError();
  }
  admin.Run("DROP OWNED BY " + reader + ", " + importer + "; DROP ROLE " + reader + ", " +
            importer);
}

// NUL, lone surrogates, the escape itself, and the bytes of names in other codes.
TEST_F(PostgresStoreTest, OddTextsComeBack) {
  const WideString texts[] = {
      WideString(u"a\0b", 3), {0xD800},         {u'x', 0xDC00, u'y'}, u"\uFFFE00", u"\uFFFE",
      u"\uFFFEzz\U0001F600",  {0xDC00, 0xD800}, {0xDBFF, 0, 0xFFFE}};
  const std::string names[] = {"plain.vcf",    "caf\xE9.vcf", "\xED\xA0\x80",
                               "\xEF\xBF\xBE", "\xF5\x80",    "cut \xE3\x81"};
  PostgresStore store(schema_.Url());
  CContacts saved;
  for (const WideString& text : texts) {
    CContact& contact = saved.AddNew();
    contact.formatted_name = text;
    contact.NewNickname(text.c_str());
  }
  ASSERT_EQ(store.SaveContacts(saved, 0, false), std::ssize(texts)) << store.LastError();
  EXPECT_EQ(store.SaveContacts(saved, 0, true), std::ssize(texts));  // by UPDATE
  CContacts again;
  for (const WideString& text : texts) {
    CContact& contact = again.AddNew();
    contact.formatted_name = text;
    contact.NewNickname(text.c_str());
  }
  EXPECT_EQ(store.SaveContacts(again, 0, false), 0) << "they are there";
  CContacts read;
  ASSERT_EQ(store.LoadContacts(read), std::ssize(texts));
  for (std::int32_t i = 0; i < read.GetCount(); ++i) {
    EXPECT_EQ(read[i].formatted_name.str(), texts[i]) << i;
    EXPECT_EQ(read[i].tag, again[i].tag);
  }
  const WideString longName(100000, u'n');  // longer than a B-tree takes
  EXPECT_EQ(SaveGroup(store, longName), SaveGroup(store, longName)) << store.LastError();

  ImportHistory& history = *store.History();
  ASSERT_EQ(history.BeginImport({"caf\xE9", {names[1]}}), 1);
  for (const std::string& name : names) ASSERT_TRUE(history.AddRefusedFile(name, name, {}));
  ASSERT_TRUE(history.EndImport());
  std::vector<std::string> told;
  EXPECT_EQ(history.VisitFiles({},
                               [&](const ImportedFile& file) {
                                 told.push_back(file.name);
                                 return true;
                               }),
            std::ssize(names));
  EXPECT_TRUE(std::ranges::equal(told, names));
  EXPECT_EQ(other_.Ask("SELECT formatted_name FROM contacts WHERE contact_id = 1"),
            "a\xEF\xBF\xBE"
            "00b");
}

// Keys that other programs have used are passed over, the last one of all included.
TEST_F(PostgresStoreTest, GivesNoKeyThatIsTaken) {
  PostgresStore store(schema_.Url());
  other_.Run("INSERT INTO contacts (contact_id) VALUES (1), (3), (65534), (2147483646)");
  CContacts contacts;
  for (int i = 0; i < 4; ++i) contacts.AddNew();
  ASSERT_EQ(store.SaveContacts(contacts, 0, true), 4) << store.LastError();
  EXPECT_EQ(contacts[0].tag, 2);
  EXPECT_EQ(contacts[1].tag, 4);
  other_.Run("SELECT setval(pg_get_serial_sequence('contacts', 'contact_id'), 65533)");
  PostgresStore more(schema_.Url());
  for (int i = 0; i < 4; ++i) contacts[i].tag = 0;
  ASSERT_EQ(more.SaveContacts(contacts, 0, true), 4);
  EXPECT_EQ(contacts[0].tag, 65536);
  other_.Run("SELECT setval(pg_get_serial_sequence('contacts', 'contact_id'), 2147483645)");
  PostgresStore last(schema_.Url());
  for (int i = 0; i < 4; ++i) contacts[i].tag = 0;
  ASSERT_EQ(last.SaveContacts(contacts, 0, true), 4) << last.LastError();
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM contacts"), "16");
}

// Another program knows nothing of what the store remembers about contents, names and owners.
TEST_F(PostgresStoreTest, FollowsWhatOthersChange) {
  PostgresStore store(schema_.Url());
  CContacts saved;
  for (const char16_t* name : {u"Ann", u"Bob", u"Eve"}) {
    CContact& contact = saved.AddNew();
    contact.formatted_name = name;
    contact.NewTelephone(u"1", 0, false, -1);
  }
  const std::int32_t group = SaveGroup(store, u"Friends");
  ASSERT_EQ(store.SaveContacts(saved, group, false), 3);
  other_.Run(
      "UPDATE contacts SET formatted_name = 'Rob' WHERE formatted_name = 'Bob'; "
      "DELETE FROM contactnumbers WHERE contact_id = 1; "
      "DELETE FROM contacts WHERE formatted_name = 'Eve'; "
      "INSERT INTO contacts (formatted_name) VALUES ('Zoe'); "
      "UPDATE contactgroups SET group_name = 'Foes'");
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM contactnumbers"), "1") << "Eve's went with her";
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM contacts_contactgroups"), "2");
  const struct {
    const char16_t* name;
    bool hasNumber;
    std::int32_t stored;
  } kCases[] = {{u"Rob", true, 0}, {u"Ann", false, 0}, {u"Zoe", false, 0},
                {u"Bob", true, 1}, {u"Ann", true, 1},  {u"Eve", true, 1}};
  for (const auto& [name, hasNumber, stored] : kCases) {
    CContacts one;
    one.AddNew().formatted_name = name;
    if (hasNumber) one[0].NewTelephone(u"1", 0, false, -1);
    EXPECT_EQ(store.SaveContacts(one, 0, false), stored)
        << ::testing::PrintToString(name) << store.LastError();
  }
  EXPECT_EQ(SaveGroup(store, u"FOES"), group);
  EXPECT_NE(SaveGroup(store, u"Friends"), group);
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM outsidechanges"), "0") << "all of it is known";
}

// What another program empties or moves is empty or elsewhere.
TEST_F(PostgresStoreTest, FollowsItsSchemaAndItsTables) {
  PostgresStore store(schema_.Url());
  CContacts saved;
  saved.AddNew().formatted_name = u"Ann";
  saved[0].NewTelephone(u"1", 0, false, -1);
  ASSERT_EQ(store.SaveContacts(saved, SaveGroup(store, u"g"), false), 1);
  other_.Run("TRUNCATE contacts RESTART IDENTITY");
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM contactnumbers, contacts_contactgroups"), "0");
  saved[0].tag = 0;
  EXPECT_EQ(store.SaveContacts(saved, 0, false), 1) << store.LastError();

  const std::string renamed = schema_.name() + "_renamed";
  other_.Run("ALTER SCHEMA " + schema_.name() + " RENAME TO " + renamed);
  other_.Run("UPDATE " + renamed + ".contacts SET formatted_name = 'Eve'");
  other_.Run("DELETE FROM " + renamed + ".contacts");
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM " + renamed + ".contactnumbers"), "0");

  // A store of one schema isn't that of another behind it in the search path.
  other_.Run("CREATE SCHEMA " + schema_.name());
  std::string both = schema_.Url() + "%2C" + renamed;
  EXPECT_THROW(PostgresStore(both, StoreAccess::Existing), NoStoreError);
  PostgresStore first(both);
  EXPECT_TRUE(first.IsNew());
  EXPECT_EQ(other_.Ask("SELECT count(*) FROM pg_constraint WHERE contype = 'x' AND connamespace = "
                       "current_schema()::regnamespace"),
            "1");
  other_.Run("DROP SCHEMA " + renamed + " CASCADE");
}

TEST_F(PostgresStoreTest, CopiesAWholeStoreEitherWay) {
  const auto fill = [](RecordStore& store) {
    ImportHistory& history = *store.History();
    ASSERT_EQ(history.BeginImport({"contacts import", {"--force"}}), 1);
    StoreTransaction transaction(store);
    const std::string bytes(9'000'000, 'x');
    ASSERT_TRUE(history.BeginFile("a\xFF.vcf", bytes));
    CContacts contacts;
    for (int i = 0; i < 60; ++i) testing::FillContact(contacts.AddNew());
    CCalendars items;
    testing::FillItem(items.AddNew(), RECUR_WEEKLY);
    ASSERT_GT(store.SaveContacts(contacts, SaveGroup(store, u"Friends"), true), 0);
    ASSERT_EQ(store.SaveCalendars(items, true), 1);
    const std::int32_t gap[] = {7};
    std::vector<WideString> pictures;
    ASSERT_EQ(store.DeleteContacts(gap, pictures), 1);
    ASSERT_TRUE(history.EndFile({60, 60}, true) && transaction.Commit());
    ASSERT_TRUE(history.EndImport());
  };
  SqliteStore first(folder_.File("first.db"));
  fill(first);
  PostgresStore server(schema_.Url());
  const std::int64_t rows = server.CopyFrom(first);
  ASSERT_GT(rows, 60) << server.LastError();
  EXPECT_EQ(server.CopyFrom(first), -1) << "it isn't empty any more";
  SqliteStore last(folder_.File("last.db"));
  ASSERT_EQ(last.CopyFrom(server), rows) << last.LastError();

  CContacts before;
  CContacts behind;
  ASSERT_EQ(first.LoadContacts(before), last.LoadContacts(behind));
  for (std::int32_t i = 0; i < before.GetCount(); ++i) {
    EXPECT_EQ(before[i].tag, behind[i].tag);
    testing::ExpectContact(behind[i], before[i]);
  }
  for (DatabaseStore* const store :
       {static_cast<DatabaseStore*>(&server), static_cast<DatabaseStore*>(&last)}) {
    CContacts same;
    testing::FillContact(same.AddNew());
    EXPECT_EQ(store->SaveContacts(same, 0, false), 0) << "contents are known";
    EXPECT_EQ(Save(*store, u"new"), 1);
    std::int64_t size = 0;
    EXPECT_TRUE(store->History()->ReadOriginal(1, [&](NarrowStringView piece) {
      size += std::ssize(piece);
      return true;
    })) << store->LastError();
    EXPECT_EQ(size, 9'000'000);
    UndoResult result;
    EXPECT_EQ(store->History()->Undo({}, result), 0) << store->LastError();
    EXPECT_EQ(result.contacts, 59) << "fingerprints came along";
    EXPECT_TRUE(result.IsWhole());
    EXPECT_EQ(store->CountContacts(), 1);
  }
}

TEST(PostgresNames, HideSecrets) {
  const struct {
    const char* connection;
    const char* shown;
  } kCases[] = {
      {"postgresql://ann:secret@db1,db2/pim?target_session_attrs=read-write",
       "postgresql://ann@db1,db2/pim"},
      {"postgres://ann@db:5433/pim?password=secret&sslpassword=secret",
       "postgresql://ann@db:5433/pim"},
      {"host=/run/postgresql dbname=pim password='secret word'",
       "postgresql:///pim?host=/run/postgresql"},
      {"postgresql:///?service=pim", "postgresql:///?service=pim"},
      {"postgresql://[::1]:5433/pim", "postgresql://[::1]:5433/pim"},
      // Passwords that have spilled into what is no password.
      {"postgresql://ann:se/cret@db/pim", "postgresql://..."},
      {"postgresql://ann:x@secret@db/pim", "postgresql://..."},
      {"postgresql://ann:x@db1,bob:secret@db2/pim", "postgresql://..."},
      {"postgresql:///pim?options=-csearch_path%3Dann",
       "postgresql:///pim?options=-csearch_path=ann"},
  };
  for (const auto& [connection, shown] : kCases)
    EXPECT_EQ(PostgresStore::ShownName(connection), shown);
  for (const char* const broken : {"postgresql://ann:secret@[db/pim", "secret", "host='secret"}) {
    try {
      static_cast<void>(PostgresStore::ShownName(broken));
      ADD_FAILURE() << broken;
    } catch (const StoreError& error) {
      EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(PostgresStore::IsUrl("postgres://"));
  EXPECT_FALSE(PostgresStore::IsUrl("postgresql.db"));
}

}  // namespace
}  // namespace pim
