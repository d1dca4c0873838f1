// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnswerListAccessible.h"

#include "ui/CAnswerListBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace tirvald {

namespace {

// One answer. It stays valid only as long as its item: a new question has new items, and with them new
// interfaces, so nothing said about an old answer can be taken for a new one.
class AnswerAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The list is held through a QPointer and the item through a persistent model index. Each call
    // looks the item up again, so a removed row or a deleted list makes the interface invalid
    // instead of leaving it pointing at a dead item.
    AnswerAccessible(CAnswerListBox& list, const QListWidgetItem& answer)
        : m_list(&list)
        , m_index(list.indexFromItem(&answer)) {}

    QListWidgetItem* Answer() const { return isValid() ? m_list->itemFromIndex(m_index) : nullptr; }

    bool isValid() const override { return m_list != nullptr && m_index.isValid(); }
    // An item is not a QObject, so the interface is known only by the id it is registered under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list != nullptr ? m_list->window()->windowHandle() : nullptr; }

    // The parent is whatever interface the factory below creates for the list.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    // An answer is a leaf: it has no children and no child at any point.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    // Only the Name text is given, and it is the answer's text; every other kind of text is empty.
    QString text(QAccessible::Text kind) const override {
        const QListWidgetItem* answer = Answer();
        return answer != nullptr && kind == QAccessible::Name ? answer->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    // The item's rectangle is in viewport coordinates and is mapped to screen coordinates; it is
    // empty once the item is gone.
    QRect rect() const override {
        const QListWidgetItem* answer = Answer();
        if (answer == nullptr) {
            return {};
        }
        const QRect shown = m_list->visualItemRect(answer);
        return {m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    // A gone item reports only invalid. Otherwise focused requires both the list's focus and this
    // item being current, and offscreen means the item has been scrolled out of the viewport.
    QAccessible::State state() const override {
        QAccessible::State state;
        const QListWidgetItem* answer = Answer();
        if (answer == nullptr) {
            state.invalid = true;
            return state;
        }
        state.disabled = !m_list->isEnabled();
        state.focusable = true;
        state.selectable = true;
        state.selected = answer->isSelected();
        state.focused = m_list->hasFocus() && m_list->currentItem() == answer;
        state.offscreen = !m_list->viewport()->rect().intersects(m_list->visualItemRect(answer));
        state.checkable = true;
        state.checked = answer->checkState() == Qt::Checked;
        return state;
    }

    // Only the action interface is offered; every other interface type gets null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    // Other action names and gone items are ignored.
    void doAction(const QString& name) override {
        if (QListWidgetItem* answer = Answer(); answer != nullptr && name == toggleAction()) {
            m_list->ToggleTick(*answer);
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    // This becomes null when the list is deleted, which makes isValid false.
    QPointer<CAnswerListBox> m_list;
    QPersistentModelIndex m_index;
};

// The list: its name, description and focus are the widget's; its children are the answers.
class AnswerListAccessible final : public QAccessibleWidget {
public:
    explicit AnswerListAccessible(CAnswerListBox& list)
        : QAccessibleWidget(&list, QAccessible::List) {}
    // Each answer interface this list registered is deleted along with the list's own interface.
    ~AnswerListAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_answers)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    Q_DISABLE_COPY_MOVE(AnswerListAccessible)

    int childCount() const override { return List().count(); }

    // The answer's interface is reused while its item lives, and one is created and registered the
    // first time it is asked for. The QAccessible registry holds what is registered.
    QAccessibleInterface* child(int index) const override {
        QListWidgetItem* answer = List().item(index);
        if (answer == nullptr) {
            return nullptr;
        }
        Forget();
        if (const auto known = m_answers.constFind(answer); known != m_answers.cend()) {
            return QAccessible::accessibleInterface(*known);
        }
        auto* created = new AnswerAccessible(List(), *answer);
        m_answers.insert(answer, QAccessible::registerAccessibleInterface(created));
        return created;
    }

    // Any interface may be passed in, hence the dynamic_cast. Foreign interfaces and gone answers
    // get -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* answer = dynamic_cast<const AnswerAccessible*>(child);
        return answer != nullptr && answer->Answer() != nullptr ? List().row(answer->Answer()) : -1;
    }

    // Screen coordinates are mapped into the viewport, and the hit row then goes through child so
    // that its existing interface is reused.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QListWidgetItem* answer = List().itemAt(List().viewport()->mapFromGlobal(QPoint(x, y)));
        return answer != nullptr ? child(List().row(answer)) : nullptr;
    }

    // There is no focused child unless the list has the focus and a current row, since -1 means no
    // current row.
    QAccessibleInterface* focusChild() const override {
        return List().hasFocus() && List().currentRow() >= 0 ? child(List().currentRow()) : nullptr;
    }

private:
    CAnswerListBox& List() const { return *static_cast<CAnswerListBox*>(widget()); }

    // Drops the interfaces of answers that are gone; the address of a deleted item may come back for a
    // new one, which must not inherit the old interface.
    void Forget() const {
        for (auto known = m_answers.begin(); known != m_answers.end();) {
            // The static_cast holds because every id in m_answers was registered from an
            // AnswerAccessible in child.
            const auto* answer = static_cast<AnswerAccessible*>(QAccessible::accessibleInterface(*known));
            if (answer != nullptr && answer->isValid()) {
                ++known;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*known);
            known = m_answers.erase(known);
        }
    }

    // It is keyed by item address and is mutable because the const child and Forget fill and prune
    // it.
    mutable QHash<const QListWidgetItem*, QAccessible::Id> m_answers;
};

QAccessibleInterface* AnswerListFactory(const QString& className, QObject* object) {
    auto* list = qobject_cast<CAnswerListBox*>(object);
    // The exact class-name check limits this to CAnswerListBox itself, because a subclass reports
    // its own name.
    return list != nullptr && className == QLatin1String(CAnswerListBox::staticMetaObject.className())
               ? new AnswerListAccessible(*list)
               : nullptr;
}

} // namespace

void InstallAnswerListAccessibility() {
    // A static local is initialised once, even when the function is called from several threads.
    static const bool installed = [] {
        QAccessible::installFactory(&AnswerListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tirvald
