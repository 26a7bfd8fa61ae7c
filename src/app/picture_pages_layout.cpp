// The Steganography page: the picture file's name, and the sub-pages of the opened picture, the
// hiding method and the view of its hidden bits.

#include "form_layout.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

namespace velmoran {

// The order matters: BuildMethodSheet makes the algorithm buttons that the loop below names and
// the SteganoSheet that is made current. Wiring comes last, when the controls of every sub-page
// exist and have their starting state.
void TVelmoranMainForm::BuildSteganographyPage()
{
    // In the 592 by 463 design client this leaves 8 pixels at the right (592 - 8 - 576) and 1 at
    // the bottom (463 - 48 - 414). A change to the rectangle or to kMainPageClient alone shifts
    // those margins.
    SteganographyPageControl = Place(new QTabWidget, QStringLiteral("SteganographyPageControl"),
                                     ComponentKind::Notebook, SteganographySheet, {8, 48, 576, 414});
    anchors_->Attach(SteganographyPageControl, AnchorAll, kMainPageClient);

    OpenImageSheet = AddPage(SteganographyPageControl, QStringLiteral("OpenImageSheet"), QStringLiteral("Open image"));
    OpenImage = PlacePictureView(QStringLiteral("OpenImage"), OpenImageSheet, {0, 40, 562, 316});
    ImageSaveAs = Place(new QPushButton(QStringLiteral("Save Image As")), QStringLiteral("ImageSaveAs"),
                        ComponentKind::Button, OpenImageSheet, {442, 8, 112, 25});
    // Focus by click only, so Tab passes this button by.
    ImageSaveAs->setFocusPolicy(Qt::ClickFocus);
    anchors_->Attach(ImageSaveAs, AnchorTop | AnchorRight, kSteganoPageClient);

    BuildMethodSheet();
    BuildCovertImageSheet();

    // Ends at 8 + 25 = 33, above the tabs that start at 48. It is anchored left and right but not
    // at the bottom, so it widens with the window and keeps its height.
    OpenFileNameEdit = Place(new FileNameEdit, QStringLiteral("OpenFileNameEdit"), ComponentKind::FileNameEdit,
                             SteganographySheet, {8, 8, 576, kEditHeight});
    anchors_->Attach(OpenFileNameEdit, AnchorLeft | AnchorTop | AnchorRight, kMainPageClient);
    OpenFileNameEdit->SetFolderMemory(&folders_, QStringLiteral("OpenFileNameEdit"));
    OpenFileNameEdit->Edit()->setAccessibleName(QStringLiteral("Picture file"));
    // The raw caption is copied, so an ampersand put into it to mark a shortcut key would become
    // part of the accessible name.
    for (QAbstractButton* item : SteganoAlgorithmButtons->buttons())
        item->setAccessibleName(item->text());
    SteganographyPageControl->setCurrentWidget(SteganoSheet);
    WireSteganographyPage();
}

// Gives the scroll area the place and the anchors, and registers the view inside it under the
// plain name: "OpenImage" sits in "OpenImageScrollbox". The sheet must be a sub-page of
// SteganographyPageControl, because the anchors reckon from kSteganoPageClient.
PictureView* TVelmoranMainForm::PlacePictureView(const QString& name, QWidget* sheet, QRect geometry)
{
    // A picture larger than its box scrolls; the box grows with the window.
    auto* scroll = Place(new QScrollArea, name + QStringLiteral("Scrollbox"), ComponentKind::ScrollBox, sheet, geometry);
    anchors_->Attach(scroll, AnchorAll, kSteganoPageClient);
    auto* view = new PictureView;
    // Registered without Place, since the scroll area and not a rectangle positions the view.
    // setWidget then makes the scroll area its owner, so it must not be deleted separately.
    Register(view, name, ComponentKind::Image, scroll);
    scroll->setWidget(view);
    return view;
}

void TVelmoranMainForm::BuildMethodSheet()
{
    SteganoSheet = AddPage(SteganographyPageControl, QStringLiteral("SteganoSheet"), QStringLiteral("Method"));
    SteganoAlgorithmSelection = Place(new QGroupBox(QStringLiteral(" Algorithm: ")),
                                      QStringLiteral("SteganoAlgorithmSelection"), ComponentKind::RadioGroup,
                                      SteganoSheet, {8, 8, 185, 112});
    SteganoAlgorithmButtons = new QButtonGroup(SteganoAlgorithmSelection);
    SteganoAlgorithmButtons->setObjectName(QStringLiteral("SteganoAlgorithmButtons"));
    const QString items[] = {QStringLiteral("Naive"), QStringLiteral("Random X")};
    // The buttons land at (8, 22) and (8, 46) in the group. Each one's id is its index, so the
    // order of items decides what an id means: 0 is Naive, 1 is Random X. A third entry would come
    // at 70 and run into the check box placed at 82.
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], SteganoAlgorithmSelection);
        item->move(kGroupClientLeft + 6, kGroupClientTop + 4 + 24 * i);
        item->adjustSize();
        SteganoAlgorithmButtons->addButton(item, i);
    }
    // Random X is the starting choice; the group is exclusive, so one button stays checked from
    // here on.
    SteganoAlgorithmButtons->button(1)->setChecked(true);
    // Off at every start, like the algorithm: how the bits change is chosen for each picture.
    PlusMinusOneCheckBox = Place(new QCheckBox(QStringLiteral("&Hide by ±1")),
                                 QStringLiteral("PlusMinusOneCheckBox"), ComponentKind::Checkbox,
                                 SteganoAlgorithmSelection, Auto(kGroupClientLeft + 6, kGroupClientTop + 4 + 24 * 2 + 12));

    auto* text_options = Place(new QGroupBox(QStringLiteral(" Text options: ")), QStringLiteral("TextOptions"),
                               ComponentKind::GroupBox, SteganoSheet, {200, 8, 288, 113});
    // Auto(10, 34) carries a width of 0, at which Place takes the size from the caption and keeps
    // only the position.
    UsePasswordCheckBox = Place(new QCheckBox(QStringLiteral("Use password")), QStringLiteral("UsePasswordCheckBox"),
                                ComponentKind::Checkbox, text_options, Auto(kGroupClientLeft + 8, kGroupClientTop + 16));
    UsePasswordCheckBox->setFocusPolicy(Qt::ClickFocus);
    SteganoInsert = Place(new QPushButton(QStringLiteral("Insert")), QStringLiteral("SteganoInsert"),
                          ComponentKind::Button, text_options,
                          {kGroupClientLeft + 184, kGroupClientTop + 16, 75, kButtonHeight});
    SteganoExtractButton = Place(new QPushButton(QStringLiteral("Extract")), QStringLiteral("SteganoExtractButton"),
                                 ComponentKind::Button, text_options,
                                 {kGroupClientLeft + 184, kGroupClientTop + 54, 75, kButtonHeight});
    UseEncryptedTextCheckBox = Place(new QCheckBox(QStringLiteral("Use encrypted text")),
                                     QStringLiteral("UseEncryptedTextCheckBox"), ComponentKind::Checkbox,
                                     text_options, Auto(kGroupClientLeft + 8, kGroupClientTop + 56));
    // Without this, Tab would follow the order of creation and reach the check box after both
    // buttons. UsePasswordCheckBox is left out because it takes focus by click only.
    ChainTabOrder({UseEncryptedTextCheckBox, SteganoInsert, SteganoExtractButton});

    // Starts 8 pixels below the algorithm group, which ends at 8 + 112 = 120, and shares its left
    // edge and width.
    auto* clear_group = Place(new QGroupBox(QStringLiteral(" Clear:  ")), QStringLiteral("ClearGroupBox"),
                              ComponentKind::GroupBox, SteganoSheet, {8, 128, 185, 105});
    ClearToZero = Place(new QPushButton(QStringLiteral("Clear to zero")), QStringLiteral("ClearToZero"),
                        ComponentKind::Button, clear_group,
                        {kGroupClientLeft + 16, kGroupClientTop + 8, 155, kButtonHeight});
    RandomClearButton = Place(new QPushButton(QStringLiteral("Random clear")), QStringLiteral("RandomClearButton"),
                              ComponentKind::Button, clear_group,
                              {kGroupClientLeft + 16, kGroupClientTop + 48, 152, kButtonHeight});
}

// The row reads Red, Green, Blue, Colour from left to right, though Colour is made first; the
// positions and the tab chain at the end set the order, not the sequence of calls.
void TVelmoranMainForm::BuildCovertImageSheet()
{
    CovertImageSheet = AddPage(SteganographyPageControl, QStringLiteral("CovertImageSheet"), QStringLiteral("Covert image"));
    ColourCheckBox = Place(new QCheckBox(QStringLiteral("Colour")), QStringLiteral("ColourCheckBox"),
                           ComponentKind::Checkbox, CovertImageSheet, Auto(272, 8));
    CovertImage = PlacePictureView(QStringLiteral("CovertImage"), CovertImageSheet, {0, 40, 568, 342});
    RedPlane = Place(new QCheckBox(QStringLiteral("Red")), QStringLiteral("RedPlane"), ComponentKind::Checkbox,
                     CovertImageSheet, Auto(64, 8));
    GreenPlane = Place(new QCheckBox(QStringLiteral("Green")), QStringLiteral("GreenPlane"), ComponentKind::Checkbox,
                       CovertImageSheet, Auto(128, 8));
    BluePlane = Place(new QCheckBox(QStringLiteral("Blue")), QStringLiteral("BluePlane"), ComponentKind::Checkbox,
                      CovertImageSheet, Auto(200, 8));
    // ChosenPlanes reads these four boxes, so the first picture opened is drawn with all of them
    // on unless the user changes one before. They are ticked before the page is wired.
    for (QCheckBox* box : std::initializer_list<QCheckBox*>{RedPlane, GreenPlane, BluePlane, ColourCheckBox})
        box->setChecked(true);
    // No pointer is kept: the sheet owns the label.
    Place(new QLabel(QStringLiteral("Display:")), QStringLiteral("Label10"), ComponentKind::Label,
          CovertImageSheet, Auto(0, 12));
    CovertImageSaveAs = Place(new QPushButton(QStringLiteral("Save Image As")), QStringLiteral("CovertImageSaveAs"),
                              ComponentKind::Button, CovertImageSheet, {448, 8, 112, 25});
    CovertImageSaveAs->setFocusPolicy(Qt::ClickFocus);
    // Holds the button 8 pixels from the right edge (568 - 448 - 112) as the window widens.
    anchors_->Attach(CovertImageSaveAs, AnchorTop | AnchorRight, kSteganoPageClient);
    ChainTabOrder({RedPlane, GreenPlane, BluePlane, ColourCheckBox});
}

} // namespace velmoran
