// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ScriptInput.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tirvald::tool {

namespace {

// Answers are listed in index order and decoded from Windows-1251. The type is written as its
// integer value, and the correct mask is cast to qint64 so that JSON holds it as an integer.
QJsonObject QuestionAsJson(const CQuestion& question) {
    QJsonArray answers;
    for (int index = 0; index < question.GetAnswerCount(); ++index) {
        answers.append(DecodeCp1251(question.GetAnswerText(index)));
    }
    return QJsonObject{
        {QStringLiteral("code"), question.GetCode()},
        {QStringLiteral("text"), DecodeCp1251(question.GetText())},
        {QStringLiteral("timeLimit"), question.GetTimeLimit()},
        {QStringLiteral("points"), question.GetPoints()},
        {QStringLiteral("type"), static_cast<int>(question.GetType())},
        {QStringLiteral("answers"), answers},
        {QStringLiteral("correctMask"), static_cast<qint64>(question.GetCorrectMask())},
    };
}

// Questions are emitted in index order. reportFile is JSON null when the test names no report
// file, rather than being left out.
QJsonObject TestAsJson(const CTest& test) {
    QJsonArray questions;
    for (int index = 0; index < test.GetQuestionCount(); ++index) {
        questions.append(QuestionAsJson(*test.GetQuestion(index)));
    }
    const auto& file = test.GetReportFile();
    return QJsonObject{
        {QStringLiteral("reportMode"), static_cast<int>(test.GetReportMode())},
        {QStringLiteral("reportFile"), file ? QJsonValue(DecodeCp1251(*file)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("scramble"), test.GetScramble()},
        {QStringLiteral("questions"), questions},
    };
}

} // namespace

int RunDump(const QStringList& arguments) {
    const CommandSyntax syntax{
        QStringLiteral("dump"), QStringLiteral("[options] INPUT"),
        QCoreApplication::translate("DumpCommand",
                                    "Prints the test that the program's loader makes of a script as JSON, "
                                    "questions in script order."),
        1, 1};
    // Full detail is requested because dump prints every question and its answers, not only the
    // settings.
    const auto script = LoadScriptOfCommand(syntax, arguments, LoadDetail::Full);
    // With no script, the command ends with success and prints nothing.
    if (!script) {
        return kExitSuccess;
    }
    // The whole test is written to stdout as one indented JSON document.
    WriteToStdout(QJsonDocument(TestAsJson(*script->review.outcome.test)).toJson(QJsonDocument::Indented));
    return kExitSuccess;
}

} // namespace tirvald::tool
