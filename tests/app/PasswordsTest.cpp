// SPDX-FileCopyrightText: 2026 The PimVobjMgr authors
// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include "app/input/CoreDumps.h"
#include "app/output/Passwords.h"

namespace pim::app {
namespace {

TEST(PasswordsTest, AreHidden) {
  const struct {
    const char* text;
    const char* shown;
  } rows[] = {
      {"my.db", "my.db"},
      {"https://ann:pw@db", "https://ann:pw@db"},
      {"postgresql://db1:5432,db2:5433/pim", "postgresql://db1:5432,db2:5433/pim"},
      {"postgresql://ann@[::1]:5432/pim", "postgresql://ann@[::1]:5432/pim"},
      {"postgres://ann:pw@db:5432/pim", "postgres://ann:***@db:5432/pim"},
      {"--store=postgresql://ann:p%40w@db", "--store=postgresql://ann:***@db"},
      {"postgresql://:pw@/pim?host=/run", "postgresql://:***@/pim?host=/run"},
      {"postgresql://db/pim?user=a&password=p@w&sslmode=require",
       "postgresql://db/pim?user=a&password=***&sslmode=require"},
      {"postgresql://ann@db?sslpassword=a=b&pass%77ord=c",
       "postgresql://ann@db?sslpassword=***&pass%77ord=***"},
      {"postgresql://ann:a@db?password=b", "postgresql://ann:***@db?password=***"},
      {"postgresql://ann@db?passfile=x&password", "postgresql://ann@db?passfile=x&password"},
      {"postgresql://db:5432/pim?password=p@w&x=y", "postgresql://db:***&x=y"},
      // What isn't percent-encoded, though it should be.
      {"postgresql://ann:p/w@db/pim", "postgresql://ann:***@db/pim"},
      {"postgresql://ann:p@w?@db/pim?user=x", "postgresql://ann:***@db/pim?user=x"},
      {"postgresql://ann:what?@db", "postgresql://ann:***@db"},
      {"postgresql://ann:what?a=b@db", "postgresql://ann:***@db"},
  };
  for (const auto& row : rows) EXPECT_EQ(WithoutPasswords(row.text), row.shown);
}

// What libpq would name a part of.
TEST(PasswordsTest, AreNotTakenForSomethingElse) {
  const struct {
    const char* url;
    const char* problem;
  } rows[] = {
      {"postgresql://", ""},
      {"postgresql:///pim?host=/run&password=a@b/c", ""},
      {"postgresql://ann:a%2Fb?c@db1:1,[::1]:2,db3:/pim?x=y:z@", ""},
      {"postgresql://ann:a/b@db", "a / or @ in a name or password is written as %2F or %40"},
      {"postgresql://ann:a@b@db/pim", "a / or @ in a name or password is written as %2F or %40"},
      {"postgresql://ann:secret/pim", "a port is no number"},
      {"postgresql://ann:a@db1:1,[::1]:x/pim", "a port is no number"},
  };
  for (const auto& row : rows) EXPECT_EQ(ProblemOfUrl(row.url), row.problem) << row.url;
}

TEST(CoreDumpsDeathTest, ThereAreNone) {
  const auto crash = [] {
    rlimit most{};
    getrlimit(RLIMIT_CORE, &most);
    most.rlim_cur = most.rlim_max;
    setrlimit(RLIMIT_CORE, &most);
    ForbidCoreDumps();
    std::raise(SIGABRT);
  };
  const auto isQuiet = [](int status) { return WIFSIGNALED(status) && !WCOREDUMP(status); };
  EXPECT_EXIT(crash(), isQuiet, "");
}

}  // namespace
}  // namespace pim::app
