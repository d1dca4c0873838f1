// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

namespace tirvald {

// Keeps an edit to what the report can store: characters that Windows-1251 cannot hold are taken out of
// whatever is typed or pasted, the rest of the input is kept, and Refused() says that something was.
class CWindows1251Validator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

signals:
    void Refused() const;
};

} // namespace tirvald
