// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/ScriptFindingWords.h"

#include "qtcodec/Windows1251Text.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace tirvald {

namespace {

constexpr char kContext[] = "ScriptFinding";

QString Translated(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The words of each kind: %1, %2, ... stand for its arguments in order (see files/ScriptFinding.h);
// a likeness, where the kind has one, comes after them.
struct KindWords {
    FindingKind kind;
    const char* text;
};

constexpr std::array kKindWords{
    KindWords{FindingKind::NoScriptText, QT_TRANSLATE_NOOP("ScriptFinding", "the file holds no script text")},
    KindWords{FindingKind::EndsWithoutTest,
              QT_TRANSLATE_NOOP("ScriptFinding", "the script ends without \"тест\", which opens the test")},
    KindWords{FindingKind::EndsWithoutEndTest,
              QT_TRANSLATE_NOOP("ScriptFinding", "the script ends without \"/тест\", which closes the test")},
    KindWords{FindingKind::EndsUnaccepted,
              QT_TRANSLATE_NOOP("ScriptFinding", "the script ends before a \">\" accepts it: after \"/тест\" a \">\" "
                                                 "must end a tag that closes no question and no answer")},
    KindWords{FindingKind::TagStillOpen,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "\"%1\" opens a tag while the tag before it is still open (a \">\" is missing)")},
    KindWords{FindingKind::SecondTime, QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" appears a second time")},
    KindWords{FindingKind::QuestionInQuestion,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" opens a question inside a question: the one before is not "
                                                 "closed by \"/вопрос\" and \">\"")},
    KindWords{FindingKind::EqualsAwaitingValue,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" follows an \"=\" that still awaits its value")},
    KindWords{FindingKind::NoTagOpen,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" closes a tag, but no tag is open (a \"<\" is missing)")},
    KindWords{
        FindingKind::QuestionClosedAgain,
        QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" appears again before a \">\" has ended the question it closed")},
    KindWords{FindingKind::AnswerClosedAgain,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" appears again before a \">\" has ended the answer it closed")},
    KindWords{FindingKind::AnswerInAnswer,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" opens an answer inside an answer: the one before is not "
                                                 "closed by \"/ответ\" and \">\"")},
    KindWords{
        FindingKind::AwaitsValueAgain,
        QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" appears again while it still awaits its value (\"=\" and a value)")},
    KindWords{FindingKind::OutsideQuestion, QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" stands outside a question")},
    KindWords{
        FindingKind::SettingBeforeTest,
        QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" comes before \"тест\": settings of the report belong to the test")},
    KindWords{FindingKind::SettingInQuestion,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "\"%1\" stands inside a question: settings of the report belong to the test")},
    KindWords{FindingKind::SettingInAnswer,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "\"%1\" stands inside an answer: settings of the report belong to the test")},
    KindWords{FindingKind::QuestionLacksValues,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" ends a question that lacks a non-zero value for: %2")},
    KindWords{FindingKind::LeftoverText,
              QT_TRANSLATE_NOOP("ScriptFinding", "text that no question or answer takes is left over")},
    KindWords{FindingKind::EndsNoAnswer,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" ends no answer of a question, so nothing is kept")},
    KindWords{FindingKind::QuestionWithoutAnswers, QT_TRANSLATE_NOOP("ScriptFinding", "the question has no answers")},
    KindWords{FindingKind::OneTypeCorrectCount,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "the question of type \"один\" has %1 correct answers instead of exactly one")},
    KindWords{FindingKind::AfterAcceptance,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" follows the \">\" that accepted the script and is ignored")},
    KindWords{FindingKind::UnlistedAfterStop,
              QT_TRANSLATE_NOOP("ScriptFinding", "%1 more findings after the first error are not listed")},
    KindWords{FindingKind::KeywordAsValue,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" after \"=\" is read as the keyword, not as a value: a value "
                                                 "cannot be a keyword; write the value otherwise")},
    KindWords{FindingKind::CloseTagInText,
              QT_TRANSLATE_NOOP("ScriptFinding", "to write \">\" in a text, write «›» instead (and «‹» for \"<\")")},
    KindWords{FindingKind::TagWithoutKeyword,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "this \"<\" opens a tag that holds no keyword: a \"<\" in a text cuts the text here "
                                "and drops everything up to the next \">\"; write «‹» for \"<\" and «›» for \">\" in a "
                                "text")},
    KindWords{FindingKind::BlankAsValue,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" takes the blank after \"=\" as its value: write \"%1=\" and "
                                                 "the value with no blank between")},
    KindWords{FindingKind::TimeReadAs,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "the time \"%1\" is read as %2 s: a time is one whole number and one unit, here «%3»")},
    KindWords{FindingKind::TimeReadAsUnguessed,
              QT_TRANSLATE_NOOP("ScriptFinding", "the time \"%1\" is read as %2 s: a time is one whole number and "
                                                 "one unit, as «90с» or «2м»")},
    KindWords{FindingKind::TimeWraps,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is %2 seconds, more than the program holds: it wraps to %3")},
    KindWords{FindingKind::TimeWrapsNeverShown,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is %2 seconds, more than the program holds: it wraps to %3, "
                                                 "and the question is never shown")},
    KindWords{FindingKind::PointsWrap,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is %2 points, more than the program holds: it wraps to %3")},
    KindWords{FindingKind::TimeNotPositive,
              QT_TRANSLATE_NOOP("ScriptFinding", "the time limit \"%1\" is not positive: the question is never shown")},
    KindWords{FindingKind::PointsNegative,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is read as %2 points: a right answer would lower the score; "
                                                 "points are a whole number above 0")},
    KindWords{FindingKind::PointsNotDigits,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is read as %2 points: points are a whole number above 0, "
                                                 "written in digits only")},
    KindWords{FindingKind::UnknownType,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is no question type: the question's type stays undefined "
                                                 "and participants cannot answer it; use \"%2\" or \"%3\"")},
    KindWords{FindingKind::UnknownTypeLikely,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is no question type (it %4): the question's type stays "
                                                 "undefined and participants cannot answer it; use \"%2\" or \"%3\"")},
    KindWords{
        FindingKind::UnknownReportMode,
        QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is no report mode and is ignored; use \"%2\", \"%3\" or \"%4\"")},
    KindWords{FindingKind::UnknownReportModeLikely,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "\"%1\" is no report mode and is ignored (it %5); use \"%2\", \"%3\" or \"%4\"")},
    KindWords{FindingKind::FileNameCut,
              QT_TRANSLATE_NOOP("ScriptFinding", "the file name \"%1\" ends at the blank before \"%2\", which is "
                                                 "ignored: a file name cannot hold a blank; write it without, as "
                                                 "«%1_%2»")},
    KindWords{FindingKind::TypeOutsideQuestion,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" stands outside a question and is ignored")},
    KindWords{FindingKind::NegatedCorrectWord,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "\"%1\" is no keyword and is ignored: an answer without «верно» is a wrong answer")},
    KindWords{FindingKind::TagWordIgnored,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" in a tag is neither a keyword nor a value and is ignored")},
    KindWords{FindingKind::MisspeltKeyword,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is no keyword and is ignored: it %2")},
    KindWords{FindingKind::LongWord,
              QT_TRANSLATE_NOOP("ScriptFinding", "a word of %1 characters without a blank: \"%2\"")},
    KindWords{FindingKind::TextOutsideQuestion,
              QT_TRANSLATE_NOOP("ScriptFinding", "text outside any question or answer: participants see it as the "
                                                 "start of the next question's text")},
    KindWords{FindingKind::TextAfterAnswer,
              QT_TRANSLATE_NOOP("ScriptFinding", "text after an answer: participants see it as the start of the next "
                                                 "answer's or question's text")},
    KindWords{FindingKind::LineBreakVanishes,
              QT_TRANSLATE_NOOP("ScriptFinding", "the line break before \"%1\" vanishes and runs it into \"%2\": end "
                                                 "the line before with a blank")},
    KindWords{
        FindingKind::TooManyAnswers,
        QT_TRANSLATE_NOOP("ScriptFinding", "the question has more than %1 answers: only the last %1 can be scored")},
    KindWords{FindingKind::SeveralTypeWithoutCorrect,
              QT_TRANSLATE_NOOP("ScriptFinding", "the question of type \"несколько\" has no correct answer: it "
                                                 "credits an empty answer and fails anyone who ticks; mark the right "
                                                 "answers «верно»")},
    KindWords{FindingKind::QuestionWithoutType,
              QT_TRANSLATE_NOOP("ScriptFinding", "the question has no \"тип\": participants see \"Тип вопроса не "
                                                 "определен...\" and cannot answer it; add тип=один or "
                                                 "тип=несколько")},
    KindWords{FindingKind::RepeatedCode,
              QT_TRANSLATE_NOOP("ScriptFinding", "an earlier question has the code %1 too: results would add both "
                                                 "into one column; give each question its own code")},
    KindWords{FindingKind::NotTheKeyword,
              QT_TRANSLATE_NOOP("ScriptFinding", "this word is not \"%1\", so the question has none")},
    KindWords{FindingKind::QuestionGivesNo,
              QT_TRANSLATE_NOOP("ScriptFinding", "the question begins here and gives no \"%1\"")},
    KindWords{FindingKind::KeywordWithoutValue, QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" has no \"=\" and value")},
    KindWords{FindingKind::BlankValueReadsZero,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" takes the blank after \"=\" as its value, which reads as 0")},
    KindWords{FindingKind::TimeWithLatinUnit,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" ends in a Latin «%2», not a Cyrillic unit: write «с» for "
                                                 "seconds or «м» for minutes")},
    KindWords{FindingKind::TimeNotReadableMeant,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is no time the program reads: write «%2»")},
    KindWords{FindingKind::TimeWithoutUnit,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" has no unit: write «%1с» for seconds or «%1м» for minutes")},
    KindWords{FindingKind::TimeNotReadable,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is no time the program reads: write a whole number and «с» "
                                                 "for seconds or «м» for minutes, as «90с»")},
    KindWords{FindingKind::ValueReadsZero,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is given \"%2\", which reads as 0")},
    KindWords{
        FindingKind::TotalTimeWraps,
        QT_TRANSLATE_NOOP("ScriptFinding", "the total time of the questions wraps to %1 s, which the summary shows")},
    KindWords{FindingKind::ReportWithoutFile,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"отчет\" is given but no \"файл\": no report is written; add "
                                                 "файл= and a file name")},
    KindWords{FindingKind::NoReportFile,
              QT_TRANSLATE_NOOP("ScriptFinding", "the test writes no report file (no \"файл=\"): its results are kept "
                                                 "only in the sittings folder")},
    KindWords{FindingKind::ReportOverwritesScript,
              QT_TRANSLATE_NOOP("ScriptFinding",
                                "the report file \"%1\" would overwrite the script itself: name another file")},
    KindWords{
        FindingKind::ReportOverwritesPackedTest,
        QT_TRANSLATE_NOOP("ScriptFinding", "the report file \"%1\" would overwrite a packed test: name another file")},
    KindWords{FindingKind::ReportOverwritesJournal,
              QT_TRANSLATE_NOOP("ScriptFinding", "the report file \"%1\" would overwrite the journal the sittings "
                                                 "keep: name another file")},
    KindWords{FindingKind::ReportNoStillWritten,
              QT_TRANSLATE_NOOP("ScriptFinding", "\"нет\" does not stop the report: with \"файл\" it is written in "
                                                 "the full layout; leave out \"файл\" for no report")},
};

// `text` with %1, %2, ... replaced by `arguments` in one pass, so that an argument holding "%2"
// stays as it is.
QString Substituted(const QString& text, const QStringList& arguments) {
    QString result;
    result.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype digit = at + 1 < text.size() ? text.at(at + 1).digitValue() : -1;
        if (text.at(at) == QLatin1Char('%') && digit >= 1 && digit <= arguments.size()) {
            result += arguments.at(digit - 1);
            ++at;
        } else {
            result += text.at(at);
        }
    }
    return result;
}

QString Guillemets(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString LikenessText(const FindingLikeness& likeness) {
    const QString intended = FromWindows1251(likeness.intended);
    switch (likeness.kind) {
    case LikenessKind::LatinLetters: {
        QStringList letters;
        for (const char letter : likeness.detail) {
            letters << Guillemets(FromWindows1251(std::string_view(&letter, 1)));
        }
        return Substituted(Translated(QT_TRANSLATE_NOOP("ScriptFinding", "looks like «%1» typed with a Latin %2")),
                           {intended, letters.join(QStringLiteral(", "))});
    }
    case LikenessKind::WithYo:
        return Substituted(Translated(QT_TRANSLATE_NOOP("ScriptFinding", "is written «%1», with «е» for «ё»")),
                           {intended});
    case LikenessKind::OtherCase:
        return Substituted(Translated(QT_TRANSLATE_NOOP("ScriptFinding", "is written «%1» in lower case")), {intended});
    case LikenessKind::Misspelt:
        return Substituted(Translated(QT_TRANSLATE_NOOP("ScriptFinding", "looks like a misspelt «%1»")), {intended});
    case LikenessKind::None:
        break;
    }
    return {};
}

// What a question lacks, from the flags after the token.
QString LackedValues(const std::vector<std::string>& arguments) {
    const std::array names{
        QT_TRANSLATE_NOOP("ScriptFinding", "\"время\" (a number with \"м\" or \"с\" after it)"),
        QT_TRANSLATE_NOOP("ScriptFinding", "\"баллы\""),
        QT_TRANSLATE_NOOP("ScriptFinding", "\"код\""),
    };
    QStringList lacked;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index + 1 < arguments.size() && arguments[index + 1] == "1") {
            lacked << Translated(names[index]);
        }
    }
    return lacked.join(QStringLiteral(", "));
}

QString TextOfKind(const ScriptDiagnostic& diagnostic) {
    QStringList arguments;
    for (const std::string& argument : diagnostic.arguments) {
        arguments << FromWindows1251(argument);
    }
    switch (diagnostic.kind) {
    case FindingKind::QuestionLacksValues:
        arguments = QStringList{arguments.value(0), LackedValues(diagnostic.arguments)};
        break;
    case FindingKind::PointsNegative:
    case FindingKind::PointsNotDigits:
        // One point is said so.
        if (arguments.value(1) == u"1" || arguments.value(1) == u"-1") {
            const char* singular =
                diagnostic.kind == FindingKind::PointsNegative
                    ? QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is read as %2 point: a right answer would lower the "
                                                         "score; points are a whole number above 0")
                    : QT_TRANSLATE_NOOP("ScriptFinding", "\"%1\" is read as %2 point: points are a whole number "
                                                         "above 0, written in digits only");
            return Substituted(Translated(singular), arguments);
        }
        break;
    default:
        break;
    }
    if (diagnostic.likeness.kind != LikenessKind::None) {
        arguments << LikenessText(diagnostic.likeness);
    }
    for (const KindWords& words : kKindWords) {
        if (words.kind == diagnostic.kind) {
            return Substituted(Translated(words.text), arguments);
        }
    }
    return {};
}

} // namespace

QString FindingLabelText(FindingLabel label) {
    switch (label) {
    case FindingLabel::Error:
        return QCoreApplication::translate("ScriptFinding", "error");
    case FindingLabel::Warning:
        return QCoreApplication::translate("ScriptFinding", "warning");
    case FindingLabel::Note:
        return QCoreApplication::translate("ScriptFinding", "note");
    }
    return {};
}

FindingLabel LabelOfFinding(LintSeverity severity, FindingLabel misscored) {
    switch (severity) {
    case LintSeverity::Misscored:
        return misscored;
    case LintSeverity::Note:
        return FindingLabel::Note;
    case LintSeverity::Error:
        return FindingLabel::Error;
    case LintSeverity::Warning:
        break;
    }
    return FindingLabel::Warning;
}

QString FindingText(const ScriptDiagnostic& diagnostic) {
    QString text = TextOfKind(diagnostic);
    const QString count = QString::number(diagnostic.following);
    if (diagnostic.following == 1) {
        text += Translated(QT_TRANSLATE_NOOP("ScriptFinding", " (and 1 finding that follows from it)"));
    } else if (diagnostic.following > 1) {
        text += Substituted(Translated(QT_TRANSLATE_NOOP("ScriptFinding", " (and %1 findings that follow from it)")),
                            {count});
    }
    if (diagnostic.foldedHere == 1) {
        text += Translated(QT_TRANSLATE_NOOP("ScriptFinding", " (and 1 finding here that follows from it)"));
    } else if (diagnostic.foldedHere > 1) {
        text +=
            Substituted(Translated(QT_TRANSLATE_NOOP("ScriptFinding", " (and %1 findings here that follow from it)")),
                        {QString::number(diagnostic.foldedHere)});
    }
    return text;
}

QString AfterStopRemark() {
    return QCoreApplication::translate("ScriptFinding", " (after the first error)");
}

} // namespace tirvald
