// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

#include <memory>
#include <string>

namespace Ui {
class CParticipantDlg;
}

namespace tirvald {

// Asks for the participant's full name, group and code, and closes only when none of them is empty;
// entries are taken without the blanks around them, so that one of blanks only is empty.
// The edits take only what the report can store: a character Windows-1251 cannot hold is refused as
// it is typed or pasted, with a note under the edit. Cancel (also Escape and the close box) ends the dialog with
// Rejected, which ends the program.
class CParticipantDlg final : public QDialog {
    Q_OBJECT

public:
    // The longest entry that reaches the report, in characters.
    static constexpr std::size_t kMaxEntryLength = 49;

    explicit CParticipantDlg(QWidget* parent = nullptr);
    ~CParticipantDlg() override;
    Q_DISABLE_COPY_MOVE(CParticipantDlg)

    // The entries as last taken by OK, in Windows-1251.
    const std::string& GetName() const { return m_szName; }
    const std::string& GetGroup() const { return m_szGroup; }
    const std::string& GetCode() const { return m_szCode; }

    // OK: takes the three entries, names each empty one in a box of its own, and closes when none is.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LimitToReport(QLineEdit& edit, const QString& caption);

    std::unique_ptr<Ui::CParticipantDlg> m_ui;
    std::string m_szName;
    std::string m_szGroup;
    std::string m_szCode;
};

} // namespace tirvald
