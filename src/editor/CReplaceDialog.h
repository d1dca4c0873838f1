// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

namespace tirvald::editor {

// What to find and what to put in its place, with the commands that replace the next occurrence
// or every one. It stays open beside the text while the author replaces one by one.
class CReplaceDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CReplaceDialog(QWidget* parent = nullptr);
    ~CReplaceDialog() override;
    Q_DISABLE_COPY_MOVE(CReplaceDialog)

    // Shows the dialog with `searched` to find, its field ready to type over.
    void Open(const QString& searched);
    QString Searched() const;
    QString Replacement() const;

signals:
    void ReplaceNextAsked();
    void ReplaceAllAsked();

private:
    QLineEdit* m_searched;
    QLineEdit* m_replacement;
};

} // namespace tirvald::editor
