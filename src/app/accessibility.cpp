// Every control carries an accessible name, so screen readers and GUI test tools can find and
// drive the whole window by names and roles alone.

#include "velmoran_main_form.h"
#include "widgets/file_name_edit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velmoran {
namespace {

// Returns the caption without its mnemonic mark and colon, so "&Password:" gives "Password";
// text() hands back a copy, so the label on screen keeps both.
QString LabelText(const QLabel* label) { return label->text().remove(u'&').remove(u':').trimmed(); }

} // namespace

// Works in three passes over the components that exist so far. BuildLazyPage calls it again after
// each late page, so it has to be repeatable: the first two passes set the same names again, and
// the last one fills only names still empty.
void TVelmoranMainForm::SetAccessibleNames()
{
    // Labelled fields take their label's text.
    for (const Component& c : components_) {
        if (auto* label = qobject_cast<QLabel*>(c.object); label && label->buddy())
            label->buddy()->setAccessibleName(LabelText(label));
    }
    // Runs after the label pass, so an entry here wins over a label's text. Names on pages not yet
    // built are not found and are passed over until a later call.
    const std::pair<const char*, const char*> descriptive[] = {
        {"OpenText", "Open text"},         {"EncryptedText", "Encrypted text"},
        {"CodesMemo", "State text"},       {"AboutMemo", "About text"},
        {"OpenImage", "Opened picture"},   {"CovertImage", "Covert picture"},
        {"Calendar", "Calendar"},          {"VelmoranImage", "Velmoran icon"},
        {"OpenImageScrollbox", "Opened picture"}, {"CovertImageScrollbox", "Covert picture"},
        {"OpenFileNameEdit", "Picture file"},      {"MainNotebook", "Pages"},
        {"PasswordNotebook", "Cue pages"},         {"SteganographyPageControl", "Steganography pages"},
    };
    for (const auto& [name, accessible] : descriptive)
        if (const Component* c = components_.Find(QString::fromLatin1(name)))
            qobject_cast<QWidget*>(c->object)->setAccessibleName(QString::fromLatin1(accessible));

    // Captioned controls use their caption.
    for (const Component& c : components_) {
        // The list also holds objects that are not widgets, such as the ciphers; the cast gives
        // null for those.
        auto* widget = qobject_cast<QWidget*>(c.object);
        if (!widget || !widget->accessibleName().isEmpty())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setAccessibleName(button->text().remove(u'&'));
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setAccessibleName(group->title().remove(u':').trimmed());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setAccessibleName(LabelText(label));
    }
}

} // namespace velmoran
