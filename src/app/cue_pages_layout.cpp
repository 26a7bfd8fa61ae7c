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

    // Links neighbours in ascending tab position, so tabs 2, 0, 1 are visited as 0, 1, 2; equal
    // positions keep the order in which they were added. With fewer than two controls there is
    // nothing to link.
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

// Only the first page is shown at start; the others, most of the window's controls, are built
// when first shown. Until then their cues live in `cues_`, where the password and the state read
// them as they read the boxes built.
void TVelmoranMainForm::BuildCuePages()
{
    for (const CuePageControl* cue : CueCatalogue())
        cues_.push_back({cue});
    // Needs the entries of cues_ made above, because CueOf looks each spin box's entry up there.
    MakeValueCues();
    const auto pages = CuePages();
    for (int index = 0; index < kCuePageCount; ++index) {
        const QString name = QString::fromLatin1(pages[index].name);
        const QString caption = QString::fromLatin1(pages[index].caption);
        if (index == 0) {
            BuildCuePage(index, AddPage(PasswordNotebook, name, caption));
            continue;
        }
        // The builder runs long after this loop has ended, so it copies index and name. By then
        // AddLazyPage has registered the page, which is why it can be fetched by name.
        AddLazyPage(PasswordNotebook, name, caption, [this, index, name] {
            BuildCuePage(index, components_.Get<QWidget>(name));
            WireCuePage(index);
        });
    }
}

// The spin boxes and the calendar exist before their pages do, so their values can be read from
// the start. unplaced_cues_ owns them until PlaceCue puts them on a page.
void TVelmoranMainForm::MakeValueCues()
{
    const auto make_spin = [this](const char* name) {
        const CuePageControl& c = *FindCue(name);
        auto* spin = new DigitsSpinEdit;
        // The range goes first, as a spin box clamps a value to the range in force when it is set.
        spin->setRange(c.minimum, c.maximum);
        spin->setValue(c.value);
        unplaced_cues_.emplace_back(spin);
        CueOf(c).spin = spin;
        return spin;
    };
    Temperature = make_spin("Temperature");
    HowMany = make_spin("HowMany");
    Calendar = new DateTimeCalendar;
    unplaced_cues_.emplace_back(Calendar);
}

// Walks the whole catalogue and takes the controls of one page in catalogue order, which becomes
// their order in the component list and so must not change.
void TVelmoranMainForm::BuildCuePage(int index, QWidget* page)
{
    TabChain tab_chain;
    for (const CuePageControl& c : CuePageControls()) {
        if (c.page != index)
            continue;
        if (c.kind == PageControlKind::ChecksumEdit) {
            PlaceChecksumField(c, page);
        } else if (c.kind == PageControlKind::Label) {
            PlaceCueLabel(c, page);
        } else {
            // Only cues join the tab chain; labels and checksum fields stay out of it.
            tab_chain.Add(c.tab, PlaceCue(c, page));
        }
    }
    tab_chain.Close();
    // Buddies are set in a second walk, since a label may come before its buddy in the catalogue
    // and the buddy must be registered to be found.
    for (const CuePageControl& c : CuePageControls()) {
        if (c.page == index && c.buddy)
            components_.Get<QLabel>(QString::fromLatin1(c.name))
                ->setBuddy(components_.Get<QWidget>(QString::fromLatin1(c.buddy)));
    }
    // Both pointers are set only once this page is built, and ShowTemperatureScale uses both.
    if (index == FindCue("Fahrenheit")->page) {
        Fahrenheit = components_.Get<QCheckBox>(QStringLiteral("Fahrenheit"));
        TempScale = components_.Get<QLabel>(QStringLiteral("TempScale"));
        ShowTemperatureScale();
    }
}

// The boxes take their ticks before they are wired: building a page changes no cue.
void TVelmoranMainForm::WireCuePage(int index)
{
    // BuildCuePage must have run for this page, as it fills in the boxes; spin boxes and the
    // calendar have none and are passed over.
    for (const CueControl& cue : cues_) {
        if (cue.control->page != index || !cue.box)
            continue;
        // This box also converts the temperature and its range, which FahrenheitChange does before
        // it refreshes the checksum and password.
        if (cue.box == Fahrenheit)
            connect(cue.box, &QCheckBox::stateChanged, this, &TVelmoranMainForm::FahrenheitChange);
        else
            connect(cue.box, &QCheckBox::stateChanged, this, &TVelmoranMainForm::PasswdCheckboxChange);
    }
}

// A checkbox is created here and takes over the tick kept in its cue entry. A spin box or the
// calendar was made by MakeValueCues and is only moved onto the page, so each of them can be
// placed just once.
QWidget* TVelmoranMainForm::PlaceCue(const CuePageControl& c, QWidget* page)
{
    const QString name = QString::fromLatin1(c.name);
    const QRect geometry{c.left, c.top, c.width, c.height};
    if (c.kind == PageControlKind::Checkbox) {
        auto* box = Place(new QCheckBox(QString::fromUtf8(c.text)), name, ComponentKind::Checkbox, page,
                          Auto(c.left, c.top), c.tab, c.tag);
        box->resize(box->width(), c.height);
        CueControl& cue = CueOf(c);
        cue.box = box;
        box->setChecked(cue.tick);
        return box;
    }
    const bool calendar = c.kind == PageControlKind::Calendar;
    QWidget* made = calendar ? static_cast<QWidget*>(Calendar) : CueOf(c).spin;
    const auto unplaced = std::find_if(unplaced_cues_.begin(), unplaced_cues_.end(),
                                       [made](const std::unique_ptr<QWidget>& cue) { return cue.get() == made; });
    // Released before the erase, which would otherwise delete the widget along with its owner.
    QWidget* const placed = unplaced->release();
    unplaced_cues_.erase(unplaced);
    return Place(placed, name, calendar ? ComponentKind::Calendar : ComponentKind::SpinEdit, page, geometry, c.tab, c.tag);
}

// Compares addresses, not contents, so the argument must be the catalogue's own entry rather than
// a copy, and one that BuildCuePages has listed; the search result is used without a check.
TVelmoranMainForm::CueControl& TVelmoranMainForm::CueOf(const CuePageControl& control)
{
    return *std::find_if(cues_.begin(), cues_.end(), [&control](const CueControl& cue) { return cue.control == &control; });
}

void TVelmoranMainForm::PlaceChecksumField(const CuePageControl& c, QWidget* page)
{
    auto* field = Place(new QLineEdit, QString::fromLatin1(c.name), ComponentKind::Edit, page,
                        {c.left, c.top, c.width, c.height}, c.tab, c.tag);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setToolTip(QString::fromUtf8(c.text));
    // Tags of checksum fields run on from kFirstChecksumTag in page order, so kFirstChecksumTag +
    // 2 gives index 2.
    const auto index = static_cast<std::size_t>(c.tag - kFirstChecksumTag);
    ChecksumEdits[index] = field;
    // ShowPageChecksum stores the text even while the field does not exist, so a page built late
    // shows the latest one.
    field->setText(ChecksumTexts[index]);
}

void TVelmoranMainForm::PlaceCueLabel(const CuePageControl& c, QWidget* page)
{
    // A width of 0 in the catalogue means the label sizes itself; a given width leaves room for
    // right alignment to show.
    auto* label = Place(new QLabel(QString::fromUtf8(c.text)), QString::fromLatin1(c.name), ComponentKind::Label,
                        page, c.width ? QRect(c.left, c.top, c.width, kEditHeight) : Auto(c.left, c.top));
    if (c.right_aligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace velmoran
