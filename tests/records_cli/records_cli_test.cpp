// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorenx developers
// vorenx-records' commands on a records file in a temporary folder: what an
// import does with new, known and changed record files, and what the lists,
// the CSV export, a certificate and the audit check print.
#include <QDir>
#include <QSettings>

#include "../lab_records/LabRecordsTestSupport.h"
#include "records/LabSettings.h"
#include "records_cli/RecordsCommands.h"
#include "records_cli/RecordsTool.h"

namespace vorenx::testing {
namespace {

using namespace records_cli;

// The two streams of one command, read as text.
struct Output {
  QString outText, errText;
  QTextStream out{&outText}, err{&errText};
  QString Out() { out.flush(); return outText; }
  QString Err() { err.flush(); return errText; }
  QStringList Lines() { return Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Splits CSV text back into rows of fields (quoted fields, doubled quotes, CRLF).
std::vector<QStringList> ParseCsv(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') field += c, ++i;
      else if (c == u'"') quoted = false;
      else field += c;
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row << field, field.clear();
    } else if (c == u'\n') {
      row << field, field.clear();
      rows.push_back(row), row.clear();
    } else if (c != u'\r') {
      field += c;
    }
  }
  return rows;
}

class RecordsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    location.path = m_dir.filePath("records.sqlite");
    folder = m_dir.filePath("calibrations");
    ASSERT_TRUE(QDir().mkpath(folder));
    RecordsResult<std::unique_ptr<LabRecords>> opened = OpenLabRecords(location);
    ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
    records = std::move(opened.value);
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray Read(const QString& name) {
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  RecordsLocation location;
  QString folder;
  std::unique_ptr<LabRecords> records;

 private:
  QTemporaryDir m_dir;
};

TEST_F(RecordsCliTest, ImportedRecordsAreListedDueExportedAndShown) {
  CalibrationRecord passed = RecordOf("PT-1", Utc(2026, 3, 1));
  passed.setup.technician = QStringLiteral("Smith, \"JJ\"");  // needs CSV quoting
  const CalibrationRecord failed = RecordOf("PT-2", Utc(2025, 1, 10), false);
  Write("pt1.json", RecordToJson(passed));
  Write("pt2.json", RecordToJson(failed));
  {
    Output o;
    EXPECT_EQ(ImportFolder(*records, folder, o.out, o.err), kExitOk) << o.Err().toStdString();
    EXPECT_TRUE(o.Out().contains(QRegularExpression("pt1.json: imported VX-\\d{4}-\\d+\n"))) << o.Out().toStdString();
    EXPECT_TRUE(o.Out().contains("2 files: 2 imported, 0 already imported")) << o.Out().toStdString();
  }
  {
    Output o;
    EXPECT_EQ(ImportFolder(*records, folder, o.out, o.err), kExitOk);
    EXPECT_EQ(o.Out().count("already imported ("), 2) << o.Out().toStdString();
    EXPECT_TRUE(o.Out().contains("0 imported"));
  }
  {
    CalibrationRecord edited = passed;
    edited.calibrator = QStringLiteral("another calibrator");
    Write("pt1.json", RecordToJson(edited));
    Write("notes.json", "{ not a record");
    const QByteArray before = Read("pt1.json");
    Output o;
    EXPECT_EQ(ImportFolder(*records, folder, o.out, o.err), kExitFailed);  // the unreadable file fails the run
    EXPECT_TRUE(o.Out().contains("pt1.json: changed since its import: not imported again")) << o.Out().toStdString();
    EXPECT_TRUE(o.Out().contains("notes.json: not a calibration record")) << o.Out().toStdString();
    EXPECT_TRUE(o.Out().contains("3 files: 0 imported, 1 already imported, 1 changed since their import, 1 failed"));
    EXPECT_EQ(Read("pt1.json"), before);
    QFile::remove(QDir(folder).filePath("notes.json"));
    Output again;
    EXPECT_EQ(ImportFolder(*records, folder, again.out, again.err), kExitOk);  // changed alone does not fail
  }

  ASSERT_TRUE(records->AddInstrument(Transmitter("PT-0"), {}).ok());
  {
    Output o;
    ASSERT_EQ(ListInstruments(*records, o.out, o.err), kExitOk);
    const QStringList lines = o.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("tag\tdescription\tmanufacturer"));
    EXPECT_EQ(lines[1], "PT-0\tReactor inlet temperature\tAcme\tTX-4\tSN-PT-0\tHall 2\tPlant A\t365\tin-service");
    EXPECT_TRUE(lines[2].startsWith("PT-1\t"));
  }
  {
    Output o;
    ASSERT_EQ(ListDue(*records, QDate(2026, 4, 1), std::nullopt, o.out, o.err), kExitOk);
    const QStringList lines = o.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("PT-0\t") && lines[1].endsWith("\tnow\tNOT CALIBRATED")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("PT-2\t") && lines[2].contains("\tfail\t\t2026-01-10\tOVERDUE")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("PT-1\t") && lines[3].endsWith("\tpass\t\t2027-03-01\t")) << lines[3].toStdString();
    Output within;
    ASSERT_EQ(ListDue(*records, QDate(2026, 4, 1), 30, within.out, within.err), kExitOk);
    EXPECT_EQ(within.Lines().size(), 3);  // PT-1, due in eleven months, left out
  }

  const QLocale kept;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Output o;
  const int exported = ExportCsv(*records, QString(), o.out, o.err);
  const QString file = QDir(folder).filePath("../all.csv");
  Output toFile;
  const int saved = ExportCsv(*records, file, toFile.out, toFile.err);
  QLocale::setDefault(kept);
  ASSERT_EQ(exported, kExitOk) << o.Err().toStdString();
  ASSERT_EQ(saved, kExitOk) << toFile.Err().toStdString();
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(written.readAll()), o.Out());
  const std::vector<QStringList> rows = ParseCsv(o.Out());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first(), "certificate");
  for (const QStringList& row : rows) EXPECT_EQ(row.size(), rows[0].size());
  const QStringList& pt2 = rows[1][3] == "PT-2" ? rows[1] : rows[2];
  const QStringList& pt1 = rows[1][3] == "PT-1" ? rows[1] : rows[2];
  EXPECT_EQ(pt1[4], passed.setup.technician);
  EXPECT_EQ(pt1[5], "2026-03-01T09:00:00Z");
  EXPECT_EQ(pt1[6], "2026-03-01T09:10:00Z");
  EXPECT_EQ(pt2[7], "fail");
  EXPECT_EQ(pt2[9], "6.25");  // 1 mA off on a 16 mA span, with "." under a comma locale

  Output shown;
  ASSERT_EQ(ShowCertificate(*records, pt1[0], shown.out, shown.err), kExitOk) << shown.Err().toStdString();
  EXPECT_TRUE(shown.Out().contains("Certificate " + pt1[0] + " of PT-1, 1 revision"));
  EXPECT_TRUE(shown.Out().contains("\n1\tdraft\tSmith, \"JJ\"\t2026-03-01T09:00:00Z\t2026-03-01T09:10:00Z\tpass\t\n"));
  EXPECT_TRUE(shown.Out().contains("As-found points (complete):\npercent\tdirection"));
  EXPECT_TRUE(shown.Out().contains("\n50\tup\t50\t12\t12\t0\tpass\n")) << shown.Out().toStdString();
  Output unknown;
  EXPECT_EQ(ShowCertificate(*records, "VX-1999-000001", unknown.out, unknown.err), kExitFailed);
  EXPECT_TRUE(unknown.Err().contains("No certificate VX-1999-000001"));
}

TEST_F(RecordsCliTest, APointInsideTheGuardBandIsShownIndeterminateNotFailed) {
  CalibrationRecord r = RecordOf("PT-3", Utc(2026, 3, 1));
  r.setup.rule = DecisionRule::GuardBand;
  r.asFound->points[2].verdict = PointVerdict::Indeterminate;
  r.asFound->points[2].pass = false;
  Write("pt3.json", RecordToJson(r));
  Output imported;
  ASSERT_EQ(ImportFolder(*records, folder, imported.out, imported.err), kExitOk) << imported.Err().toStdString();
  const QString number = QRegularExpression("imported (VX-\\d{4}-\\d+)").match(imported.Out()).captured(1);
  Output shown;
  ASSERT_EQ(ShowCertificate(*records, number, shown.out, shown.err), kExitOk) << shown.Err().toStdString();
  EXPECT_TRUE(shown.Out().contains("\n50\tup\t50\t12\t12\t0\tindeterminate\n")) << shown.Out().toStdString();
  EXPECT_TRUE(shown.Out().contains("\n0\tup\t0\t4\t4\t0\tpass\n")) << shown.Out().toStdString();
}

TEST_F(RecordsCliTest, VerifyNamesTheEntryOfACalibrationChangedByHand) {
  Write("pt1.json", RecordToJson(RecordOf("PT-1", Utc(2026, 3, 1), false)));
  Output imported;
  ASSERT_EQ(ImportFolder(*records, folder, imported.out, imported.err), kExitOk);
  Output intact;
  EXPECT_EQ(VerifyTrail(*records, intact.out, intact.err), kExitOk);
  EXPECT_TRUE(intact.Out().contains(QRegularExpression("^Audit trail intact: 2 entries, newest hash [0-9a-f]{64}\n$")))
      << intact.Out().toStdString();
  {
    RawSql raw(location);
    ASSERT_EQ(raw.Run("UPDATE calibrations SET as_left_verdict = ? WHERE tag = ?", {"pass", "PT-1"}), "ok");
  }
  Output broken;
  EXPECT_EQ(VerifyTrail(*records, broken.out, broken.err), kExitBrokenChain);
  // Entry 1 added the instrument, entry 2 the calibration.
  EXPECT_TRUE(broken.Out().startsWith("Audit trail BROKEN at entry 2: ")) << broken.Out().toStdString();
}

TEST_F(RecordsCliTest, TheCommandLineChoosesTheRecordsAndRefusesWrongArguments) {
  const QString settings = QDir(folder).filePath("../vorenx.ini");
  const ToolPlaces places{settings, folder, QDate(2026, 4, 1)};
  auto run = [&](QStringList args, QString* text = nullptr) {
    Output o;
    args.prepend("vorenx-records");
    const int code = RunTool(args, places, o.out, o.err);
    if (text) *text = o.Out() + o.Err();
    return code;
  };
  for (const QStringList& wrong : {QStringList{}, {"frob"}, {"export"}, {"list", "--days", "3"}, {"due", "--days", "-1"},
                                   {"show"}, {"verify", "extra"}, {"--records", "relative.sqlite", "list"}})
    EXPECT_EQ(run(wrong), kExitUsage) << wrong.join(' ').toStdString();
  QString text;
  EXPECT_EQ(run({"--records", "postgresql://lab@127.0.0.1:1/vorenx", "list"}, &text), kExitNoRecords);
  EXPECT_TRUE(text.contains("127.0.0.1:1")) << text.toStdString();

  // No --records: the setting; a bad setting is refused, not passed over for the default.
  const QString other = QDir(folder).filePath("../other.sqlite");
  QSettings(settings, QSettings::IniFormat).setValue("records/database", other);
  EXPECT_EQ(run({"list"}), kExitOk);
  EXPECT_TRUE(QFile::exists(other));
  EXPECT_EQ(run({"--records", location.path, "verify"}, &text), kExitOk);
  EXPECT_TRUE(text.contains("intact: 0 entries"));
  QSettings(settings, QSettings::IniFormat).setValue("records/database", "postgresql://lab:secret@server/vorenx");
  EXPECT_EQ(run({"list"}, &text), kExitNoRecords);
  EXPECT_TRUE(text.contains(settings) && text.contains("password")) << text.toStdString();
  QFile::remove(settings);
  QString error;
  EXPECT_EQ(ChooseRecordsLocation({}, settings, &error), DefaultRecordsLocation());
}

TEST_F(RecordsCliTest, ShowDccPrintsTheNewestRevisionAsADigitalCertificateOfTheLab) {
  const QString settings = QDir(folder).filePath("../vorenx.ini");
  const ToolPlaces places{settings, folder, QDate(2026, 4, 1)};
  ASSERT_TRUE(SaveLabIdentity({"Bench Lab", "1 Street", "S. Igner", "Manager", "GB"}, settings));
  ASSERT_TRUE(records->AddInstrument(Transmitter("PT-1"), {}).ok());
  const RecordsResult<ReferenceStandard> standard = records->AddStandard(Calibrator(), {});
  ASSERT_TRUE(standard.ok()) << standard.message.toStdString();
  const RecordsResult<CalibrationSummary> saved =
      records->SaveCalibration(RecordOf("PT-1", Utc(2026, 3, 1)), standard.value.id, {});
  ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
  ASSERT_TRUE(records->Approve(saved.value.id, {}).ok());
  const RecordsResult<CalibrationSummary> amended =
      records->Amend(saved.value.id, RecordOf("PT-1", Utc(2026, 3, 1), false), {"T. Echnician", "wrong tolerance"});
  ASSERT_TRUE(amended.ok()) << amended.message.toStdString();
  const QString number = saved.value.certificateNumber;

  Output o;
  const int code = RunTool({"vorenx-records", "--records", location.path, "show", "--dcc", number}, places, o.out, o.err);
  ASSERT_EQ(code, kExitOk) << o.Err().toStdString();
  const QString xml = o.Out();
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(80).toStdString();
  EXPECT_TRUE(xml.contains("<dcc:uniqueIdentifier>" + number + "</dcc:uniqueIdentifier>"));
  EXPECT_TRUE(xml.contains("<dcc:value>2</dcc:value>"));  // the newest revision
  EXPECT_TRUE(xml.contains("This certificate replaces certificate " + number + ", revision 1."));
  EXPECT_TRUE(xml.contains("<dcc:content lang=\"en\">Bench Lab</dcc:content>"));
  EXPECT_TRUE(xml.contains("<dcc:countryCodeISO3166_1>GB</dcc:countryCodeISO3166_1>"));
  EXPECT_TRUE(xml.contains("<dcc:conformity>fail</dcc:conformity>"));  // the amended record fails
  EXPECT_TRUE(xml.trimmed().endsWith("</dcc:digitalCalibrationCertificate>"));

  Output unknown;
  EXPECT_EQ(RunTool({"vorenx-records", "--records", location.path, "show", "--dcc", "VX-1999-000001"}, places,
                    unknown.out, unknown.err),
            kExitFailed);
  EXPECT_TRUE(unknown.Out().isEmpty());
  Output wrong;
  EXPECT_EQ(RunTool({"vorenx-records", "--records", location.path, "list", "--dcc"}, places, wrong.out, wrong.err),
            kExitUsage);
}

}  // namespace
}  // namespace vorenx::testing
