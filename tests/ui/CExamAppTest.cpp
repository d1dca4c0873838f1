// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "UiTestSupport.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

using namespace tirvald;
using namespace tirvald::test;

// Data-driven checks of CExamApp's static command-line helpers, plus tests that go through the
// running application object built in main, so the Run path and the installed translation are
// exercised as the program would use them.
class CExamAppTest : public QObject {
    Q_OBJECT

private slots:
    // Words after the program name are joined by single spaces into one path, leading blanks are
    // dropped, and "test.tst" is used when nothing remains; e.g. "\t a  b " and "c" give "a  b
    // c": the tab and first space go, the first word's trailing space plus the joining space make
    // two.
    void scriptPathFromArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");

        const QString program = QStringLiteral("tirvald");
        QTest::newRow("none") << QStringList{program} << QStringLiteral("test.tst");
        QTest::newRow("blanks only") << QStringList{program, QStringLiteral(" \t ")} << QStringLiteral("test.tst");
        QTest::newRow("one") << QStringList{program, QStringLiteral("exam.tst")} << QStringLiteral("exam.tst");
        QTest::newRow("two words make one path")
            << QStringList{program, QStringLiteral("my"), QStringLiteral("exam.tst")} << QStringLiteral("my exam.tst");
        QTest::newRow("leading blanks skipped, inner and trailing kept")
            << QStringList{program, QStringLiteral("\t a  b "), QStringLiteral("c")} << QStringLiteral("a  b  c");
        // An empty first word adds no separator: "" then "x.tst" must give "x.tst", not " x.tst".
        QTest::newRow("an empty first argument")
            << QStringList{program, QString(), QStringLiteral("x.tst")} << QStringLiteral("x.tst");
        QTest::newRow("quotes stay") << QStringList{program, QStringLiteral("\"exam.tst\"")}
                                     << QStringLiteral("\"exam.tst\"");
        QTest::newRow("Cyrillic") << QStringList{program, QStringLiteral("тест.tst")} << QStringLiteral("тест.tst");
    }

    void scriptPathFromArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(CExamApp::ScriptPathFromArguments(arguments), path);
        // With no option among them, the command line takes the same path and no extra time.
        const CommandLine commandLine = CExamApp::ParseCommandLine(arguments);
        QCOMPARE(commandLine.action, CommandLine::Action::Run);
        QCOMPARE(commandLine.scriptPath, path);
        QCOMPARE(commandLine.extraTimePercent, 0);
        QVERIFY(!commandLine.extraTimeGiven);
    }

    void parseCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("percent");
        // A piece of the text printed (help, version, or the usage error's reason).
        QTest::addColumn<QString>("says");

        using enum CommandLine::Action;
        // Builds an argument list with the program name first, as the parser expects, converting
        // each word from UTF-8.
        const auto args = [](std::initializer_list<const char*> words) {
            QStringList list{QStringLiteral("tirvald")};
            for (const char* word : words) {
                list.append(QString::fromUtf8(word));
            }
            return list;
        };
        // Every malformed or out-of-range value's reason is expected to name this range; the row
        // above 900 checks for the quoted value instead.
        const QString range = QStringLiteral("from 0 to 900");
        QTest::newRow("help") << args({"--help"}) << Help << QString() << 0 << QStringLiteral("--extra-time <PERCENT>");
        // Qt words the usage in the language of the translation the program installs; the synopsis is ours.
        QTest::newRow("help, short") << args({"-h", "exam.tst"}) << Help << QString() << 0
                                     << QStringLiteral("[--] [SCRIPT]");
        // TIRVALD_VERSION is pasted into a literal here, so it must expand to a string literal;
        // the expected text ends in a newline.
        QTest::newRow("version") << args({"--version"}) << Version << QString() << 0
                                 << QStringLiteral("tirvald " TIRVALD_VERSION "\n");
        QTest::newRow("extra time, separate")
            << args({"--extra-time", "50", "exam.tst"}) << Run << QStringLiteral("exam.tst") << 50 << QString();
        QTest::newRow("extra time, joined")
            << args({"--extra-time=900", "my", "exam.tst"}) << Run << QStringLiteral("my exam.tst") << 900 << QString();
        QTest::newRow("extra time after the script")
            << args({"exam.tst", "--extra-time=0"}) << Run << QStringLiteral("exam.tst") << 0 << QString();
        // Leading zeros are accepted ("050" gives 50), while the sign, blank and fraction rows
        // below show that only plain decimal digits pass.
        QTest::newRow("leading zeros") << args({"--extra-time=050"}) << Run << QStringLiteral("test.tst") << 50
                                       << QString();
        // After "--" every word, even "--help", belongs to the path, which is joined as in the
        // rows above.
        QTest::newRow("a path that starts with a dash") << args({"--extra-time=25", "--", "-exam.tst", "--help"}) << Run
                                                        << QStringLiteral("-exam.tst --help") << 25 << QString();
        QTest::newRow("above the range") << args({"--extra-time=901", "exam.tst"}) << UsageError << QString() << 0
                                         << QStringLiteral("\"901\"");
        QTest::newRow("negative") << args({"--extra-time", "-5", "exam.tst"}) << UsageError << QString() << 0 << range;
        QTest::newRow("plus sign") << args({"--extra-time=+5"}) << UsageError << QString() << 0 << range;
        QTest::newRow("blank around") << args({"--extra-time= 5"}) << UsageError << QString() << 0 << range;
        QTest::newRow("fraction") << args({"--extra-time=12.5"}) << UsageError << QString() << 0 << range;
        QTest::newRow("not a number") << args({"--extra-time=half"}) << UsageError << QString() << 0 << range;
        QTest::newRow("empty") << args({"--extra-time="}) << UsageError << QString() << 0 << range;
        // A value too long for an int must be refused as a usage error rather than wrap into the
        // range.
        QTest::newRow("too long for an int")
            << args({"--extra-time=99999999999"}) << UsageError << QString() << 0 << range;
        QTest::newRow("twice") << args({"--extra-time=5", "--extra-time=5"}) << UsageError << QString() << 0
                               << QStringLiteral("more than once");
        QTest::newRow("value missing") << args({"--extra-time"}) << UsageError << QString() << 0
                                       << QStringLiteral("extra-time");
        QTest::newRow("unknown option") << args({"--bogus", "exam.tst"}) << UsageError << QString() << 0
                                        << QStringLiteral("bogus");
        // A dash-led word without "--" is rejected, and the reason quotes the synopsis so the user
        // sees how to pass it.
        QTest::newRow("a dashed path without --")
            << args({"-exam.tst"}) << UsageError << QString() << 0 << QStringLiteral("[--] [SCRIPT]");
    }

    void parseCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, path);
        QFETCH(int, percent);
        QFETCH(QString, says);
        const CommandLine commandLine = CExamApp::ParseCommandLine(arguments);
        QCOMPARE(commandLine.action, action);
        QCOMPARE(commandLine.scriptPath, path);
        QCOMPARE(commandLine.extraTimePercent, percent);
        // Given, even as 0, it also applies to a resumed sitting; not given, the sitting keeps its own.
        if (action == CommandLine::Action::Run) {
            // Given is expected exactly when "--extra-time" appears among the words;
            // "--extra-time=0" gives true with a percent of 0, which is how a given 0 differs from
            // none.
            QCOMPARE(commandLine.extraTimeGiven,
                     arguments.join(QLatin1Char(' ')).contains(QStringLiteral("--extra-time")));
        }
        // The printed text appears in the failure message; rows with an empty expected piece pass
        // this check trivially.
        QVERIFY2(commandLine.text.contains(says), qPrintable(commandLine.text));
        if (action == CommandLine::Action::UsageError) {
            // Each usage error's text must start with the program name and a colon.
            QVERIFY(commandLine.text.startsWith(QStringLiteral("tirvald: ")));
        }
    }

    // Started from the desktop, nobody reads the standard error: a script that cannot be loaded is named
    // in a box as well, and no other window opens.
    // A command line that makes no sense is answered before any window system is touched, unless it may
    // hold Qt's own options, which only the application takes off.
    void mayHoldToolkitOptions_data() {
        // A word counts as a possible toolkit option only when it starts with a dash, is not one
        // of ours, is not a lone "-", does not follow "--", and is not the value of
        // "--extra-time".
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("may");
        QTest::newRow("ours only") << QStringList{QStringLiteral("--extra-time"), QStringLiteral("abc")} << false;
        QTest::newRow("-h is ours") << QStringList{QStringLiteral("-h"), QStringLiteral("--bad")} << false;
        QTest::newRow("-platform") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} << true;
        QTest::newRow("-style after the script")
            << QStringList{QStringLiteral("t.tst"), QStringLiteral("-style")} << true;
        // "--" ends option scanning, so "-style" after it is a path.
        QTest::newRow("after --, a path") << QStringList{QStringLiteral("--"), QStringLiteral("-style")} << false;
        QTest::newRow("a lone dash") << QStringList{QStringLiteral("-")} << false;
        // "-5" here is the value taken by "--extra-time", not an option.
        QTest::newRow("a negative number")
            << QStringList{QStringLiteral("--extra-time"), QStringLiteral("-5")} << false;
    }

    void mayHoldToolkitOptions() {
        QFETCH(QStringList, words);
        QFETCH(bool, may);
        // The helper expects the program name first, as in argv.
        words.prepend(QStringLiteral("tirvald"));
        QCOMPARE(CExamApp::MayHoldToolkitOptions(words), may);
    }

    void unloadableScriptIsNamedInABox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // A null array means no file is written, giving a missing script; the next row's "" is
        // empty but not null, so an empty file is created.
        QTest::newRow("missing") << QStringLiteral("нет такого.tst") << QByteArray();
        QTest::newRow("empty") << QStringLiteral("empty.tst") << QByteArray("");
        // Readable text content must still be refused as a script.
        QTest::newRow("not scrambled") << QStringLiteral("plain.tst") << QByteArray("<тест></тест>\n");
    }

    void unloadableScriptIsNamedInABox() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // isNull, not isEmpty, separates the missing row from the empty one.
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        MessageRecorder recorder;
        // The cast holds only because main builds a CExamApp before running the tests; Run must
        // return 1 for a script it cannot load.
        QCOMPARE(static_cast<CExamApp*>(qApp)->Run(path), 1);
        // Exactly one box is expected, naming the full path in Russian.
        QCOMPARE(recorder.Texts(), QStringList{QStringLiteral("Не удалось открыть тест %1.").arg(path)});
        QCOMPARE(recorder.Messages().front().icon, QMessageBox::Critical);
        // Loading failed before any window was opened, and none is left behind.
        QCOMPARE(OpenWindows(), QStringList());
    }

    // The program is Russian throughout, so Qt's standard buttons are too, even when the system's language
    // is not (CTest runs this with the C locale); the texts the program gives stay its own.
    void standardButtonsReadRussian_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes") << static_cast<int>(QMessageBox::Yes) << QStringLiteral("Да");
        QTest::newRow("No") << static_cast<int>(QMessageBox::No) << QStringLiteral("Нет");
        QTest::newRow("Cancel") << static_cast<int>(QMessageBox::Cancel) << QStringLiteral("Отмена");
    }

    void standardButtonsReadRussian() {
        QFETCH(int, button);
        QFETCH(QString, text);
        // Without Qt's Russian catalogue the buttons cannot be Russian, so the rows are skipped
        // rather than failed.
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"))) {
            QSKIP("Qt's Russian translation is not installed (Debian: qt6-translations-l10n)");
        }
        const QString question = QStringLiteral("Прервать тестирование? Результаты не будут сохранены.");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tirvald"), question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Mnemonic ampersands are stripped, since the translation may mark a letter.
        QCOMPARE(box.button(static_cast<QMessageBox::StandardButton>(button))->text().remove(QLatin1Char('&')), text);
        // The program's own question text must come through the translation unchanged.
        QCOMPARE(box.text(), question);
    }
};

// The test runs inside the program's own application object, so that what its start-up installs is seen.
int main(int argc, char* argv[]) {
    // Built before the test object runs, so qApp is a CExamApp for the whole run.
    CExamApp application(argc, argv);
    CExamAppTest test;
    // qExec gets the same argc and argv, so test-runner options on the command line still select
    // functions and rows.
    return QTest::qExec(&test, argc, argv);
}
#include "CExamAppTest.moc"
