// The window's controls, built in creation order at the positions of the layout, designed at
// 96 pixels per inch (Qt scales logical pixels to the screen's density).

#include "velmoran_main_form.h"
#include "lazy_file_dialog.h"
#include "picture_work_bar.h"
#include "secret_clipboard.h"
#include "widgets/date_time_calendar.h"
#include "widgets/digits_spin_edit.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"
#include "widgets/secret_line_edit.h"
#include "widgets/single_line_validator.h"

#include "cipher_component.h"
#include "cue_catalogue.h"
#include "rijndael.h"
#include "serpent.h"
#include "state_text_check.h"
#include "twofish.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>

namespace velmoran {
namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 514;
constexpr int kStatusBarHeight = 20;
constexpr int kEditHeight = 25;
constexpr int kButtonHeight = 25;
// Client sizes the anchored controls were designed in.
constexpr QSize kMainPageClient{592, 463};
constexpr QSize kSteganoPageClient{568, 386};
// A group box's children sit below its caption.
constexpr int kGroupClientLeft = 2;
constexpr int kGroupClientTop = 18;

QFont PixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void MakeMemo(QPlainTextEdit* memo)
{
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QRect Auto(int left, int top) { return {left, top, 0, 0}; }

} // namespace

template <class W>
W* TVelmoranMainForm::Place(W* widget, const QString& name, ComponentKind kind, QWidget* parent,
                            QRect geometry, int tab, int tag)
{
    widget->setParent(parent);
    if (geometry.width() == 0) {
        widget->adjustSize();
        geometry.setSize(widget->size());
    }
    widget->setGeometry(geometry);
    Register(widget, name, kind, parent, tab, tag);
    return widget;
}

void TVelmoranMainForm::Register(QObject* object, const QString& name, ComponentKind kind,
                                 QWidget* parent, int tab, int tag)
{
    object->setObjectName(name);
    components_.Add({name, kind, object, parent, tag, tab});
}

QWidget* TVelmoranMainForm::AddPage(QTabWidget* notebook, const QString& name, const QString& caption)
{
    auto* page = new QWidget;
    notebook->addTab(page, caption);
    Register(page, name, ComponentKind::Page, notebook);
    return page;
}

void TVelmoranMainForm::BuildWindow()
{
    setWindowTitle(QStringLiteral("Velmoran"));
    resize(kClientWidth, kClientHeight);
    setMinimumSize(600, 400);

    MainNotebook = Place(new QTabWidget, QStringLiteral("MainNotebook"), ComponentKind::Notebook, this,
                         {0, 0, kClientWidth, kClientHeight - kStatusBarHeight});
    anchors_->Attach(MainNotebook, AnchorAll, {kClientWidth, kClientHeight});
    BuildPasswordPage();
    BuildOpenTextPage();
    BuildEncryptionPage();
    BuildSteganographyPage();
    BuildAboutPage();

    StatusBar = Place(new QStatusBar, QStringLiteral("StatusBar"), ComponentKind::StatusBar, this,
                      {0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight});
    StatusBar->setFont(PixelFont(QStringLiteral("Sans"), 16));
    StatusBar->setSizeGripEnabled(false);
    anchors_->Attach(StatusBar, AnchorLeft | AnchorRight | AnchorBottom, {kClientWidth, kClientHeight});
    // Long picture work is shown over the status bar rather than in its layout, which would leave
    // it 15 of the 20 pixels and the status bar's larger font: over it, the work display has the
    // whole height, so its Cancel stays inside the window, and reads in the window's font.
    picture_work_bar_ = new PictureWorkBar(*picture_work_, this);
    picture_work_bar_->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
    anchors_->Attach(picture_work_bar_, AnchorLeft | AnchorRight | AnchorBottom, {kClientWidth, kClientHeight});
    BuildNonVisualComponents();
    MainNotebook->setCurrentWidget(PasswordSheet);
}

void TVelmoranMainForm::BuildPasswordPage()
{
    PasswordSheet = AddPage(MainNotebook, QStringLiteral("PasswordSheet"), QStringLiteral("Password"));
    PasswordNotebook = Place(new QTabWidget, QStringLiteral("PasswordNotebook"), ComponentKind::Notebook,
                             PasswordSheet, {8, 48, 576, 296});
    BuildCuePages();
    BuildSettingsPage();
    PasswordNotebook->setCurrentIndex(0);

    auto* label1 = Place(new QLabel(QStringLiteral("Common phrase:")), QStringLiteral("Label1"),
                         ComponentKind::Label, PasswordSheet, Auto(16, 15));
    CommonPhrase = Place(new QLineEdit(QStringLiteral("pinecone")), QStringLiteral("CommonPhrase"),
                         ComponentKind::Edit, PasswordSheet, {128, 8, 248, kEditHeight});
    label1->setBuddy(CommonPhrase);
    // Any phrase a state text can hold; the field's own limit would cut longer ones silently.
    CommonPhrase->setMaxLength(static_cast<int>(kMaxStateTextBytes));
    CommonPhrase->setValidator(new SingleLineValidator(CommonPhrase));
    CopyPasswordToClipboard = Place(new QPushButton(QStringLiteral("Copy to clipboard")),
                                    QStringLiteral("CopyPasswordToClipboard"), ComponentKind::Button,
                                    PasswordSheet, {456, 368, 128, 27});
    const auto copy_secret = [this](const QString& secret) { secret_clipboard_->Copy(secret); };
    PasswdHexEdit = Place(new SecretLineEdit(copy_secret), QStringLiteral("PasswdHexEdit"), ComponentKind::Edit,
                          PasswordSheet, {8, 424, 576, kEditHeight});
    PasswdEdit = Place(new SecretLineEdit(copy_secret), QStringLiteral("PasswdEdit"), ComponentKind::Edit,
                       PasswordSheet, {8, 368, 440, kEditHeight});
    Place(new QLabel(QStringLiteral("Password:")), QStringLiteral("Label11"), ComponentKind::Label,
          PasswordSheet, Auto(8, 352))->setBuddy(PasswdEdit);
    Place(new QLabel(QStringLiteral("Password hex:")), QStringLiteral("Label12"), ComponentKind::Label,
          PasswordSheet, Auto(8, 408))->setBuddy(PasswdHexEdit);

    setTabOrder(PasswordNotebook, CommonPhrase);
    setTabOrder(CommonPhrase, CopyPasswordToClipboard);
    setTabOrder(CopyPasswordToClipboard, PasswdHexEdit);
    setTabOrder(PasswdHexEdit, PasswdEdit);
}

void TVelmoranMainForm::BuildCuePages()
{
    const auto pages = CuePages();
    std::array<QWidget*, kCuePageCount> page_widgets{};

    // Pages and their controls are created page by page; the catalogue lists the controls of each
    // page in creation order.
    std::vector<std::pair<int, QWidget*>> tab_chain;
    int current_page = -1;
    auto finish_tab_chain = [&] {
        std::stable_sort(tab_chain.begin(), tab_chain.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < tab_chain.size(); ++i)
            setTabOrder(tab_chain[i - 1].second, tab_chain[i].second);
        tab_chain.clear();
    };
    QLabel* pending_checksum_label = nullptr;
    QLineEdit* pending_checksum = nullptr;
    for (const CuePageControl& c : CuePageControls()) {
        if (c.page != current_page) {
            finish_tab_chain();
            current_page = c.page;
            page_widgets[c.page] = AddPage(PasswordNotebook, QString::fromLatin1(pages[c.page].name),
                                           QString::fromLatin1(pages[c.page].caption));
        }
        QWidget* page = page_widgets[c.page];
        const QString name = QString::fromLatin1(c.name);
        const QString text = QString::fromUtf8(c.text);
        QWidget* made = nullptr;
        switch (c.kind) {
        case PageControlKind::Checkbox: {
            auto* box = Place(new QCheckBox(text), name, ComponentKind::Checkbox, page,
                              Auto(c.left, c.top), c.tab, c.tag);
            box->resize(box->width(), c.height);
            made = box;
            break;
        }
        case PageControlKind::SpinEdit: {
            auto* spin = new DigitsSpinEdit;
            spin->setRange(c.minimum, c.maximum);
            spin->setValue(c.value);
            made = Place(spin, name, ComponentKind::SpinEdit, page, {c.left, c.top, c.width, c.height},
                         c.tab, c.tag);
            break;
        }
        case PageControlKind::Calendar:
            made = Place(new DateTimeCalendar, name, ComponentKind::Calendar, page,
                         {c.left, c.top, c.width, c.height}, c.tab, c.tag);
            break;
        case PageControlKind::ChecksumEdit: {
            auto* edit = Place(new QLineEdit, name, ComponentKind::Edit, page,
                               {c.left, c.top, c.width, c.height}, c.tab, c.tag);
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setFocusPolicy(Qt::ClickFocus);
            edit->setToolTip(text);
            pending_checksum = edit;
            break;
        }
        case PageControlKind::Label: {
            auto* label = Place(new QLabel(text), name, ComponentKind::Label, page,
                                c.width ? QRect(c.left, c.top, c.width, kEditHeight) : Auto(c.left, c.top));
            if (c.right_aligned)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (text == QStringLiteral("Checksum:"))
                pending_checksum_label = label;
            break;
        }
        }
        if (made && c.kind != PageControlKind::ChecksumEdit)
            tab_chain.emplace_back(c.tab, made);
        if (pending_checksum_label && pending_checksum) {
            pending_checksum_label->setBuddy(pending_checksum);
            pending_checksum_label = nullptr;
            pending_checksum = nullptr;
        }
    }
    finish_tab_chain();

    Calendar = components_.Get<DateTimeCalendar>(QStringLiteral("Calendar"));
    Temperature = components_.Get<DigitsSpinEdit>(QStringLiteral("Temperature"));
    HowMany = components_.Get<DigitsSpinEdit>(QStringLiteral("HowMany"));
    UseCalendar = components_.Get<QCheckBox>(QStringLiteral("UseCalendar"));
    Fahrenheit = components_.Get<QCheckBox>(QStringLiteral("Fahrenheit"));
    TempScale = components_.Get<QLabel>(QStringLiteral("TempScale"));
    components_.Get<QLabel>(QStringLiteral("Label2"))->setBuddy(Temperature);
    components_.Get<QLabel>(QStringLiteral("Label3"))->setBuddy(HowMany);
}

void TVelmoranMainForm::BuildSettingsPage()
{
    SettingsSheet = AddPage(PasswordNotebook, QStringLiteral("SettingsSheet"), QStringLiteral("Settings"));
    CodesMemo = Place(new QPlainTextEdit, QStringLiteral("CodesMemo"), ComponentKind::Memo, SettingsSheet,
                      {8, 40, 552, 216});
    MakeMemo(CodesMemo);
    // Tab moves on along the page's tab order; only "Open text", alone on its page, takes tabs.
    CodesMemo->setTabChangesFocus(true);
    DefaultStateButton = Place(new QPushButton(QStringLiteral("Default state")), QStringLiteral("DefaultStateButton"),
                               ComponentKind::Button, SettingsSheet, {8, 8, 104, kButtonHeight});
    ExportStateButton = Place(new QPushButton(QStringLiteral("Export state")), QStringLiteral("ExportStateButton"),
                              ComponentKind::Button, SettingsSheet, {248, 8, 112, kButtonHeight});
    ImportState = Place(new QPushButton(QStringLiteral("Import state")), QStringLiteral("ImportState"),
                        ComponentKind::Button, SettingsSheet, {120, 8, 120, kButtonHeight});
    SaveStateButton = Place(new QPushButton(QStringLiteral("Save state")), QStringLiteral("SaveStateButton"),
                            ComponentKind::Button, SettingsSheet, {368, 8, 80, kButtonHeight});
    LoadStateButton = Place(new QPushButton(QStringLiteral("Load state")), QStringLiteral("LoadStateButton"),
                            ComponentKind::Button, SettingsSheet, {456, 8, 80, kButtonHeight});
    setTabOrder(CodesMemo, DefaultStateButton);
    setTabOrder(DefaultStateButton, ExportStateButton);
    setTabOrder(ExportStateButton, ImportState);
    setTabOrder(ImportState, SaveStateButton);
    setTabOrder(SaveStateButton, LoadStateButton);
}

void TVelmoranMainForm::BuildOpenTextPage()
{
    OpenTextSheet = AddPage(MainNotebook, QStringLiteral("OpenTextSheet"), QStringLiteral("Open text"));
    OpenText = Place(new QPlainTextEdit, QStringLiteral("OpenText"), ComponentKind::Memo, OpenTextSheet,
                     {8, 8, 576, 447});
    MakeMemo(OpenText);
    OpenText->setFont(PixelFont(QStringLiteral("Monospace"), 15));
    anchors_->Attach(OpenText, AnchorAll, kMainPageClient);
}

void TVelmoranMainForm::BuildEncryptionPage()
{
    EncryptionSheet = AddPage(MainNotebook, QStringLiteral("EncryptionSheet"), QStringLiteral("Encryption"));
    EncryptedText = Place(new QPlainTextEdit, QStringLiteral("EncryptedText"), ComponentKind::Memo,
                          EncryptionSheet, {8, 40, 576, 416});
    MakeMemo(EncryptedText);
    EncryptedText->setTabChangesFocus(true);
    EncryptedText->setFont(PixelFont(QStringLiteral("Monospace"), 15));
    anchors_->Attach(EncryptedText, AnchorAll, kMainPageClient);
    EncryptButton = Place(new QPushButton(QStringLiteral("Encrypt")), QStringLiteral("EncryptButton"),
                          ComponentKind::Button, EncryptionSheet, {8, 8, 75, kButtonHeight});
    DecryptButton = Place(new QPushButton(QStringLiteral("Decrypt")), QStringLiteral("DecryptButton"),
                          ComponentKind::Button, EncryptionSheet, {96, 8, 75, kButtonHeight});
    ChooseRijndael = Place(new QRadioButton(QStringLiteral("Rijndael")), QStringLiteral("ChooseRijndael"),
                           ComponentKind::RadioButton, EncryptionSheet, Auto(280, 8));
    ChooseRijndael->setChecked(true);
    ChooseTwoFish = Place(new QRadioButton(QStringLiteral("TwoFish")), QStringLiteral("ChooseTwoFish"),
                          ComponentKind::RadioButton, EncryptionSheet, Auto(376, 8));
    ChooseSerpent = Place(new QRadioButton(QStringLiteral("Serpent")), QStringLiteral("ChooseSerpent"),
                          ComponentKind::RadioButton, EncryptionSheet, Auto(480, 8));
    Place(new QLabel(QStringLiteral("Method:")), QStringLiteral("Label13"), ComponentKind::Label,
          EncryptionSheet, Auto(208, 12));
    setTabOrder(EncryptedText, EncryptButton);
    setTabOrder(EncryptButton, DecryptButton);
    setTabOrder(DecryptButton, ChooseRijndael);
    setTabOrder(ChooseRijndael, ChooseTwoFish);
    setTabOrder(ChooseTwoFish, ChooseSerpent);
}

void TVelmoranMainForm::BuildSteganographyPage()
{
    SteganographySheet = AddPage(MainNotebook, QStringLiteral("SteganographySheet"), QStringLiteral("Steganography"));
    SteganographyPageControl = Place(new QTabWidget, QStringLiteral("SteganographyPageControl"),
                                     ComponentKind::Notebook, SteganographySheet, {8, 48, 576, 414});
    anchors_->Attach(SteganographyPageControl, AnchorAll, kMainPageClient);

    OpenImageSheet = AddPage(SteganographyPageControl, QStringLiteral("OpenImageSheet"), QStringLiteral("Open image"));
    auto* open_scroll = Place(new QScrollArea, QStringLiteral("OpenImageScrollbox"), ComponentKind::ScrollBox,
                              OpenImageSheet, {0, 40, 562, 316});
    anchors_->Attach(open_scroll, AnchorAll, kSteganoPageClient);
    OpenImage = new PictureView;
    Register(OpenImage, QStringLiteral("OpenImage"), ComponentKind::Image, open_scroll);
    open_scroll->setWidget(OpenImage);
    ImageSaveAs = Place(new QPushButton(QStringLiteral("Save Image As")), QStringLiteral("ImageSaveAs"),
                        ComponentKind::Button, OpenImageSheet, {442, 8, 112, 25});
    ImageSaveAs->setFocusPolicy(Qt::ClickFocus);
    anchors_->Attach(ImageSaveAs, AnchorTop | AnchorRight, kSteganoPageClient);

    BuildMethodSheet();
    BuildCovertImageSheet();

    OpenFileNameEdit = Place(new FileNameEdit, QStringLiteral("OpenFileNameEdit"), ComponentKind::FileNameEdit,
                             SteganographySheet, {8, 8, 576, kEditHeight});
    anchors_->Attach(OpenFileNameEdit, AnchorLeft | AnchorTop | AnchorRight, kMainPageClient);
    SteganographyPageControl->setCurrentWidget(SteganoSheet);
}

void TVelmoranMainForm::BuildMethodSheet()
{
    SteganoSheet = AddPage(SteganographyPageControl, QStringLiteral("SteganoSheet"), QStringLiteral("Method"));
    SteganoAlgorithmSelection = Place(new QGroupBox(QStringLiteral(" Algorithm: ")),
                                      QStringLiteral("SteganoAlgorithmSelection"), ComponentKind::RadioGroup,
                                      SteganoSheet, {8, 8, 185, 112});
    SteganoAlgorithmButtons = new QButtonGroup(SteganoAlgorithmSelection);
    const QString items[] = {QStringLiteral("Naive"), QStringLiteral("Random X")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], SteganoAlgorithmSelection);
        item->move(kGroupClientLeft + 6, kGroupClientTop + 4 + 24 * i);
        item->adjustSize();
        SteganoAlgorithmButtons->addButton(item, i);
    }
    SteganoAlgorithmButtons->button(1)->setChecked(true);
    // Off at every start, like the algorithm: how the bits change is chosen for each picture.
    PlusMinusOneCheckBox = Place(new QCheckBox(QStringLiteral("&Hide by ±1")),
                                 QStringLiteral("PlusMinusOneCheckBox"), ComponentKind::Checkbox,
                                 SteganoAlgorithmSelection, Auto(kGroupClientLeft + 6, kGroupClientTop + 4 + 24 * 2 + 12));

    auto* text_options = Place(new QGroupBox(QStringLiteral(" Text options: ")), QStringLiteral("TextOptions"),
                               ComponentKind::GroupBox, SteganoSheet, {200, 8, 288, 113});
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
    setTabOrder(UseEncryptedTextCheckBox, SteganoInsert);
    setTabOrder(SteganoInsert, SteganoExtractButton);

    auto* clear_group = Place(new QGroupBox(QStringLiteral(" Clear:  ")), QStringLiteral("ClearGroupBox"),
                              ComponentKind::GroupBox, SteganoSheet, {8, 128, 185, 105});
    ClearToZero = Place(new QPushButton(QStringLiteral("Clear to zero")), QStringLiteral("ClearToZero"),
                        ComponentKind::Button, clear_group,
                        {kGroupClientLeft + 16, kGroupClientTop + 8, 155, kButtonHeight});
    RandomClearButton = Place(new QPushButton(QStringLiteral("Random clear")), QStringLiteral("RandomClearButton"),
                              ComponentKind::Button, clear_group,
                              {kGroupClientLeft + 16, kGroupClientTop + 48, 152, kButtonHeight});
}

void TVelmoranMainForm::BuildCovertImageSheet()
{
    CovertImageSheet = AddPage(SteganographyPageControl, QStringLiteral("CovertImageSheet"), QStringLiteral("Covert image"));
    ColourCheckBox = Place(new QCheckBox(QStringLiteral("Colour")), QStringLiteral("ColourCheckBox"),
                           ComponentKind::Checkbox, CovertImageSheet, Auto(272, 8));
    auto* covert_scroll = Place(new QScrollArea, QStringLiteral("CovertImageScrollbox"), ComponentKind::ScrollBox,
                                CovertImageSheet, {0, 40, 568, 342});
    anchors_->Attach(covert_scroll, AnchorAll, kSteganoPageClient);
    CovertImage = new PictureView;
    Register(CovertImage, QStringLiteral("CovertImage"), ComponentKind::Image, covert_scroll);
    covert_scroll->setWidget(CovertImage);
    RedPlane = Place(new QCheckBox(QStringLiteral("Red")), QStringLiteral("RedPlane"), ComponentKind::Checkbox,
                     CovertImageSheet, Auto(64, 8));
    GreenPlane = Place(new QCheckBox(QStringLiteral("Green")), QStringLiteral("GreenPlane"), ComponentKind::Checkbox,
                       CovertImageSheet, Auto(128, 8));
    BluePlane = Place(new QCheckBox(QStringLiteral("Blue")), QStringLiteral("BluePlane"), ComponentKind::Checkbox,
                      CovertImageSheet, Auto(200, 8));
    for (QCheckBox* box : {RedPlane, GreenPlane, BluePlane, ColourCheckBox})
        box->setChecked(true);
    Place(new QLabel(QStringLiteral("Display:")), QStringLiteral("Label10"), ComponentKind::Label,
          CovertImageSheet, Auto(0, 12));
    CovertImageSaveAs = Place(new QPushButton(QStringLiteral("Save Image As")), QStringLiteral("CovertImageSaveAs"),
                              ComponentKind::Button, CovertImageSheet, {448, 8, 112, 25});
    CovertImageSaveAs->setFocusPolicy(Qt::ClickFocus);
    anchors_->Attach(CovertImageSaveAs, AnchorTop | AnchorRight, kSteganoPageClient);
    setTabOrder(RedPlane, GreenPlane);
    setTabOrder(GreenPlane, BluePlane);
    setTabOrder(BluePlane, ColourCheckBox);
}

void TVelmoranMainForm::BuildAboutPage()
{
    AboutSheet = AddPage(MainNotebook, QStringLiteral("AboutSheet"), QStringLiteral("About"));
    AboutMemo = Place(new QPlainTextEdit, QStringLiteral("AboutMemo"), ComponentKind::Memo, AboutSheet,
                      {8, 80, 576, 376});
    MakeMemo(AboutMemo);
    anchors_->Attach(AboutMemo, AnchorAll, kMainPageClient);
    auto* image = Place(new QLabel, QStringLiteral("VelmoranImage"), ComponentKind::Image, AboutSheet, {8, 8, 64, 64});
    image->setPixmap(QPixmap(QStringLiteral(":/velmoran/velmoran-64.png")));
    auto* about_label = Place(new QLabel(QStringLiteral("Velmoran - simple steganography program")),
                              QStringLiteral("VelmoranAboutLabel"), ComponentKind::Label, AboutSheet,
                              {80, 8, 504, 64});
    about_label->setAlignment(Qt::AlignCenter);
    about_label->setFont(PixelFont(QStringLiteral("Sans"), 21));
    anchors_->Attach(about_label, AnchorLeft | AnchorTop | AnchorRight, kMainPageClient);
}

void TVelmoranMainForm::BuildNonVisualComponents()
{
    auto* save_state = new LazyFileDialog(this, [](QFileDialog& dialog) {
        dialog.setNameFilter(QStringLiteral("text files (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    });
    Register(save_state, QStringLiteral("SaveStateDialog"), ComponentKind::FileDialog, nullptr);
    auto* open_state = new LazyFileDialog(this, [](QFileDialog& dialog) {
        dialog.setNameFilter(QStringLiteral("text files (*.txt)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
    });
    Register(open_state, QStringLiteral("OpenStateDialog"), ComponentKind::FileDialog, nullptr);
    auto* save_image = new LazyFileDialog(this, [](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    });
    Register(save_image, QStringLiteral("SaveImageDialog"), ComponentKind::FileDialog, nullptr);

    RijndaelCipher = new CipherComponent(std::make_unique<TRijndael>(), this);
    Register(RijndaelCipher, QStringLiteral("RijndaelCipher"), ComponentKind::Cipher, nullptr);
    TwofishCipher = new CipherComponent(std::make_unique<TTwofish>(), this);
    Register(TwofishCipher, QStringLiteral("TwofishCipher"), ComponentKind::Cipher, nullptr);
    SerpentCipher = new CipherComponent(std::make_unique<TSerpent>(), this);
    Register(SerpentCipher, QStringLiteral("SerpentCipher"), ComponentKind::Cipher, nullptr);
}

} // namespace velmoran
