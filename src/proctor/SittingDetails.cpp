// SPDX-License-Identifier: GPL-3.0-or-later
#include "SittingDetails.h"

#include "SittingsTableModel.h"

#include "ReportDocument.h"
#include "ToolFailure.h"
#include "i18n/SittingWords.h"
#include "qtcodec/FileSystemPath.h"
#include "qtcodec/Windows1251Text.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tirvald::proctor {

namespace {

// The answers a mask chooses, by number from 1: its highest of `count` bits is the first answer.
QString ChosenAnswers(std::uint32_t mask, int count) {
    // With mask 0b0101 and 4 answers, answer 1 reads bit 3 (0), answer 2 bit 2 (1), answer 3 bit 1
    // (0) and answer 4 bit 0 (1), which gives "2, 4". No more than 32 answers are listed.
    QStringList chosen;
    for (int answer = 0; answer < count && answer < 32; ++answer) {
        if ((mask >> (count - 1 - answer) & 1U) != 0) {
            chosen.append(QString::number(answer + 1));
        }
    }
    return chosen.join(QStringLiteral(", "));
}

// The cell's display text is read, so the details say the same as the table.
QString Cell(const SittingsTableModel& model, int row, int column) {
    return model.index(row, column).data().toString();
}

} // namespace

// The first lines repeat the row's table cells; a journal problem adds a line, and a sitting
// without a replay ends there. Each recorded answer finds its script entry through the load
// position of the question asked at that place. Without a script, or with a load position past its
// end, the raw mask is shown as eight hex digits: mask 5 reads "00000005". The report is read only
// for a sitting that finished with a named report, and a failure to read it becomes a line rather
// than an error.
QString SittingDetailsText(const SittingsTableModel& model, int row) {
    const FollowedSitting& sitting = model.SittingAt(row);
    const SittingReplay* replay = sitting.Replay();
    QStringList lines{
        SittingsTableModel::tr("Participant: %1").arg(Cell(model, row, SittingsTableModel::Participant)),
        SittingsTableModel::tr("Group: %1").arg(Cell(model, row, SittingsTableModel::Group)),
        SittingsTableModel::tr("Code: %1").arg(Cell(model, row, SittingsTableModel::Code)),
        SittingsTableModel::tr("Test: %1").arg(Cell(model, row, SittingsTableModel::Test)),
        SittingsTableModel::tr("State: %1").arg(Cell(model, row, SittingsTableModel::State)),
        SittingsTableModel::tr("Sitting: %1").arg(QString::fromStdString(sitting.name)),
    };
    if (sitting.journal.GetProblem() != JournalProblem::None) {
        lines.append(
            SittingsTableModel::tr("Journal: %1")
                .arg(JournalProblemText(sitting.journal.GetProblem(), sitting.journal.GetReader().DamagedRecord())));
    }
    if (replay == nullptr) {
        return lines.join(QLatin1Char('\n'));
    }
    lines.append(SittingsTableModel::tr("Started at station: %1").arg(FromWindows1251(replay->header.host)));
    for (const std::string& host : replay->moves) {
        lines.append(SittingsTableModel::tr("Moved to station: %1").arg(FromWindows1251(host)));
    }
    lines.append(QString());
    lines.append(SittingsTableModel::tr("Answers as recorded:"));
    for (std::size_t position = 0; position < replay->questions.size(); ++position) {
        const QuestionProgress& question = replay->questions[position];
        const JournalQuestion& asked = replay->header.order[position];
        const auto load = static_cast<std::size_t>(asked.loadPosition);
        QString answer = SittingsTableModel::tr("not answered");
        if (question.answered) {
            answer = sitting.script != nullptr && load < sitting.script->size()
                         ? SittingsTableModel::tr("answers %1")
                               .arg(ChosenAnswers(question.givenMask, (*sitting.script)[load].answerCount))
                         : SittingsTableModel::tr("answer mask %1").arg(question.givenMask, 8, 16, QLatin1Char('0'));
        }
        lines.append(SittingsTableModel::tr("%1. question code %2: %3, %4 s")
                         .arg(position + 1)
                         .arg(asked.code)
                         .arg(answer)
                         .arg(question.elapsed));
    }
    if (replay->end == SittingEnd::Finished && !replay->reportName.empty()) {
        lines.append(QString());
        try {
            const tool::CheckedReport report =
                tool::ReadCheckedReport(PathToQString(sitting.folder / replay->reportName));
            lines.append(SittingsTableModel::tr("Report:"));
            lines.append(FromWindows1251(report.document.text));
        } catch (const tool::ToolFailure& failure) {
            lines.append(SittingsTableModel::tr("The report cannot be read: %1").arg(failure.GetMessage()));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// The text is built once, when the dialog opens, and later refreshes of the model do not change
// it.
SittingDetailsDialog::SittingDetailsDialog(const SittingsTableModel& model, int row, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Sitting of %1").arg(model.index(row, SittingsTableModel::Participant).data().toString()));
    auto* text = new QPlainTextEdit(SittingDetailsText(model, row), this);
    text->setReadOnly(true);
    // Read only, yet reachable by keyboard: the arrows and Page keys scroll it.
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text->setAccessibleName(tr("Sitting details"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close"));
    // The Close button triggers rejected(), which closes the dialog as Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(640, 520);
}

} // namespace tirvald::proctor
