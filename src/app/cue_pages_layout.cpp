// The six cue pages of the password notebook, built from the cue catalogue page by page; the
// catalogue lists the controls of each page in creation order.

#include "form_layout.h"
#include "widgets/date_time_calendar.h"
#include "widgets/digits_spin_edit.h"

#include "cue_catalogue.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace velmoran {
namespace {

// A page's cues take the focus in their tab positions, which differ from their creation order.
class TabChain {
public:
    void Add(int tab, QWidget* control) { links_.emplace_back(tab, control); }

    void Close()
    {
        std::stable_sort(links_.begin(), links_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < links_.size(); ++i)
            QWidget::setTabOrder(links_[i - 1].second, links_[i].second);
        links_.clear();
    }

private:
    std::vector<std::pair<int, QWidget*>> links_;
};

} // namespace

void TVelmoranMainForm::BuildCuePages()
{
    const auto pages = CuePages();
    QWidget* page = nullptr;
    int current_page = -1;
    TabChain tab_chain;
    for (const CuePageControl& c : CuePageControls()) {
        if (c.page != current_page) {
            tab_chain.Close();
            current_page = c.page;
            page = AddPage(PasswordNotebook, QString::fromLatin1(pages[c.page].name),
                           QString::fromLatin1(pages[c.page].caption));
        }
        if (c.kind == PageControlKind::ChecksumEdit) {
            PlaceChecksumField(c, page);
        } else if (c.kind == PageControlKind::Label) {
            PlaceCueLabel(c, page);
        } else {
            QWidget* cue = PlaceCue(c, page);
            tab_chain.Add(c.tab, cue);
            if (c.IsCue())
                cues_.push_back({c.name, qobject_cast<QCheckBox*>(cue), qobject_cast<QSpinBox*>(cue)});
        }
    }
    tab_chain.Close();
    for (const CuePageControl& c : CuePageControls()) {
        if (c.buddy)
            components_.Get<QLabel>(QString::fromLatin1(c.name))
                ->setBuddy(components_.Get<QWidget>(QString::fromLatin1(c.buddy)));
    }

    Calendar = components_.Get<DateTimeCalendar>(QStringLiteral("Calendar"));
    Temperature = components_.Get<DigitsSpinEdit>(QStringLiteral("Temperature"));
    HowMany = components_.Get<DigitsSpinEdit>(QStringLiteral("HowMany"));
    UseCalendar = components_.Get<QCheckBox>(QStringLiteral("UseCalendar"));
    Fahrenheit = components_.Get<QCheckBox>(QStringLiteral("Fahrenheit"));
    TempScale = components_.Get<QLabel>(QStringLiteral("TempScale"));
}

QWidget* TVelmoranMainForm::PlaceCue(const CuePageControl& c, QWidget* page)
{
    const QString name = QString::fromLatin1(c.name);
    const QRect geometry{c.left, c.top, c.width, c.height};
    switch (c.kind) {
    case PageControlKind::Checkbox: {
        auto* box = Place(new QCheckBox(QString::fromUtf8(c.text)), name, ComponentKind::Checkbox, page,
                          Auto(c.left, c.top), c.tab, c.tag);
        box->resize(box->width(), c.height);
        return box;
    }
    case PageControlKind::SpinEdit: {
        auto* spin = new DigitsSpinEdit;
        spin->setRange(c.minimum, c.maximum);
        spin->setValue(c.value);
        return Place(spin, name, ComponentKind::SpinEdit, page, geometry, c.tab, c.tag);
    }
    case PageControlKind::Calendar:
        return Place(new DateTimeCalendar, name, ComponentKind::Calendar, page, geometry, c.tab, c.tag);
    case PageControlKind::ChecksumEdit:
    case PageControlKind::Label:
        break;
    }
    return nullptr;
}

void TVelmoranMainForm::PlaceChecksumField(const CuePageControl& c, QWidget* page)
{
    auto* field = Place(new QLineEdit, QString::fromLatin1(c.name), ComponentKind::Edit, page,
                        {c.left, c.top, c.width, c.height}, c.tab, c.tag);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setToolTip(QString::fromUtf8(c.text));
    ChecksumEdits[static_cast<std::size_t>(c.tag - kFirstChecksumTag)] = field;
}

void TVelmoranMainForm::PlaceCueLabel(const CuePageControl& c, QWidget* page)
{
    auto* label = Place(new QLabel(QString::fromUtf8(c.text)), QString::fromLatin1(c.name), ComponentKind::Label,
                        page, c.width ? QRect(c.left, c.top, c.width, kEditHeight) : Auto(c.left, c.top));
    if (c.right_aligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace velmoran
