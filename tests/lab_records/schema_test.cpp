// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorenx developers
// The records database made, migrated and refused, and the engines' failures
// told as the user needs them.
#include <QFile>

#include "LabRecordsTestSupport.h"
#include "records/RecordsSchema.h"

namespace vorenx::testing {
namespace {

class SchemaTest : public RecordsTestBase {};

TEST_P(SchemaTest, MigratesFromEmptyAndFromTheFirstSchemaAndRefusesANewerOne) {
  const std::vector<Migration>& all = RecordsMigrations();
  ASSERT_GE(all.size(), 2u);
  const std::vector<Migration> firstOnly(all.begin(), all.begin() + 1);
  {
    std::unique_ptr<LabRecords> old = Open(&firstOnly);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->SchemaVersion().value, 1);
    ASSERT_TRUE(old->AddInstrument(Transmitter("PT-1"), {}).ok());
  }
  std::unique_ptr<LabRecords> current = Open();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->SchemaVersion().value, all.back().version);
  EXPECT_TRUE(current->FindInstrument("PT-1").ok());
  // The second schema's table is there: an import works on the migrated database.
  EXPECT_TRUE(current->ImportRecord(RecordOf("PT-1", Utc(2026, 1, 1)), "{}", "/x.json", {}).ok());
  EXPECT_TRUE(current->VerifyAudit().value.intact);
  current.reset();
  // A program one schema behind still works on it: schema 2 only adds.
  EXPECT_TRUE(Open(&firstOnly));

  // A newer program adds a schema that older ones cannot use, and one that
  // they can: the first is refused, untouched; the second is used as it is.
  std::vector<Migration> newer = all;
  Migration breaking;
  breaking.version = all.back().version + 1;
  breaking.oldestReader = breaking.version;
  breaking.description = QStringLiteral("a change older programs cannot read");
  breaking.statements = {QStringLiteral("CREATE TABLE later_things (id INTEGER)")};
  newer.push_back(breaking);
  ASSERT_TRUE(Open(&newer));
  RecordsResult<std::unique_ptr<LabRecords>> refused = OpenLabRecords(location);
  EXPECT_EQ(refused.error, RecordsError::NewerSchema);
  EXPECT_TRUE(refused.message.contains("newer Vorenx")) << refused.message.toStdString();
  RawSql raw(location);
  EXPECT_EQ(raw.Run("SELECT COUNT(*) FROM schema_version"), QString::number(breaking.version));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

TEST(RecordsFileTest, AFileThatIsNotARecordsDatabaseIsRefusedAndLeftAsItIs) {
  QTemporaryDir dir;
  auto refusedUntouched = [&](const QString& name, const QByteArray& content, RecordsError expected) {
    const QString path = dir.filePath(name);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    RecordsLocation location;
    location.path = path;
    RecordsResult<std::unique_ptr<LabRecords>> opened = OpenLabRecords(location);
    EXPECT_EQ(opened.error, expected) << name.toStdString();
    EXPECT_TRUE(opened.message.contains(path)) << opened.message.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content) << name.toStdString();
  };
  refusedUntouched("notes.sqlite", "Dear lab,\nthis is a letter.\n", RecordsError::NotRecords);

  // A SQLite database of another program.
  const QString foreign = dir.filePath("foreign.sqlite");
  {
    RecordsLocation at;
    at.path = foreign;
    RawSql raw(at);
    ASSERT_EQ(raw.Run("CREATE TABLE customers (name TEXT)"), "ok");
  }
  QFile f(foreign);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray foreignBytes = f.readAll();
  f.close();
  refusedUntouched("foreign2.sqlite", foreignBytes, RecordsError::NotRecords);

  // A records database whose pages were overwritten.
  const QString good = dir.filePath("good.sqlite");
  {
    RecordsLocation at;
    at.path = good;
    std::unique_ptr<LabRecords> records = std::move(OpenLabRecords(at).value);
    ASSERT_TRUE(records);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(records->AddInstrument(Transmitter(QStringLiteral("T-%1").arg(i)), {}).ok());
  }
  QFile g(good);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  QByteArray damaged = g.readAll();
  g.close();
  ASSERT_GT(damaged.size(), 3 * 4096);
  for (qsizetype i = 4096 + 100; i < damaged.size(); i += 7) damaged[i] = char(0xA5);
  refusedUntouched("damaged.sqlite", damaged, RecordsError::NotRecords);
}

TEST(RecordsServerTest, AServerThatCannotBeReachedOrRefusesTheLoginIsNamedWithTheReason) {
  auto failure = [](const QString& url) {
    QString error;
    const std::optional<RecordsLocation> at = ParseRecordsLocation(url, &error);
    EXPECT_TRUE(at) << error.toStdString();
    return at ? OpenLabRecords(*at) : RecordsResult<std::unique_ptr<LabRecords>>{};
  };
  RecordsResult<std::unique_ptr<LabRecords>> unknown = failure("postgresql://lab@no-such-host.invalid:5432/records");
  EXPECT_EQ(unknown.error, RecordsError::Connection);
  EXPECT_TRUE(unknown.message.contains("no-such-host.invalid")) << unknown.message.toStdString();

  const QString server = qEnvironmentVariable("VORENX_TEST_POSTGRES");
  if (server.isEmpty()) GTEST_SKIP() << "no PostgreSQL server: run under scripts/with-postgres.sh";
  // The test server asks this one role for its password, and is given a wrong one.
  const RecordsLocation test = *ParseRecordsLocation(server);
  qputenv("PGPASSWORD", "wrong");
  RecordsResult<std::unique_ptr<LabRecords>> refused =
      failure(QStringLiteral("postgresql://vorenx_locked@127.0.0.1:%1/%2").arg(test.port).arg(test.database));
  qunsetenv("PGPASSWORD");
  EXPECT_EQ(refused.error, RecordsError::Connection);
  EXPECT_TRUE(refused.message.contains("127.0.0.1")) << refused.message.toStdString();
  EXPECT_TRUE(refused.message.contains("password")) << refused.message.toStdString();

  // A URL with a password is refused before anything connects.
  QString error;
  EXPECT_FALSE(ParseRecordsLocation("postgresql://lab:secret@host/db", &error));
  EXPECT_TRUE(error.contains("pgpass"));
}

}  // namespace
}  // namespace vorenx::testing
