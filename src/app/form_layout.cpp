// The window's frame in creation order: the notebook of pages, the Password page with its
// Settings sheet, the status bar and the components that are not shown.

#include "form_layout.h"
#include "lazy_file_dialog.h"
#include "picture_work_bar.h"
#include "secret_clipboard.h"
#include "widgets/elided_label.h"
#include "widgets/secret_line_edit.h"
#include "widgets/single_line_validator.h"

#include "cipher_component.h"
#include "rijndael.h"
#include "serpent.h"
#include "state_text_check.h"
#include "twofish.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace velmoran {
namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 514;
constexpr int kStatusBarHeight = 20;

} // namespace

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

void ChainTabOrder(std::initializer_list<QWidget*> controls)
{
    for (auto next = controls.begin(); next != controls.end() && next + 1 != controls.end(); ++next)
        QWidget::setTabOrder(*next, *(next + 1));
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

LazyPage* TVelmoranMainForm::AddLazyPage(QTabWidget* notebook, const QString& name, const QString& caption,
                                         std::function<void()> build)
{
    auto* page = new LazyPage([this, build = std::move(build)](LazyPage& built) { BuildLazyPage(&built, build); });
    lazy_pages_.push_back(page);
    notebook->addTab(page, caption);
    Register(page, name, ComponentKind::Page, notebook);
    return page;
}

void TVelmoranMainForm::BuildLazyPage(LazyPage* page, const std::function<void()>& build)
{
    {
        const ComponentList::Insertion after_page(components_, page);
        build();
    }
    KeepTrailingControlsLastInFocusChain();
    // Naming again names the new controls and leaves the others' names as they were.
    SetAccessibleNames();
}

// A page built late joins the end of the focus chain. The controls that Tab reaches after every
// page, the password fields below the cue pages and the work display's Cancel, go after it again.
void TVelmoranMainForm::KeepTrailingControlsLastInFocusChain()
{
    QWidget* last = previousInFocusChain();
    while (last->focusPolicy() == Qt::NoFocus)
        last = last->previousInFocusChain();
    ChainTabOrder({last, CommonPhrase, CopyPasswordToClipboard, PasswdHexEdit, PasswdEdit, picture_work_bar_->CancelButton()});
}

void TVelmoranMainForm::BuildAllPages() const
{
    for (LazyPage* page : lazy_pages_)
        page->Build();
}

const ComponentList& TVelmoranMainForm::Components() const
{
    BuildAllPages();
    return components_;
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
    // Only the Password page is shown at start; the others are built when first shown.
    OpenTextSheet = AddLazyPage(MainNotebook, QStringLiteral("OpenTextSheet"), QStringLiteral("Open text"),
                                [this] { BuildOpenTextPage(); });
    EncryptionSheet = AddLazyPage(MainNotebook, QStringLiteral("EncryptionSheet"), QStringLiteral("Encryption"),
                                  [this] { BuildEncryptionPage(); });
    SteganographySheet = AddLazyPage(MainNotebook, QStringLiteral("SteganographySheet"),
                                     QStringLiteral("Steganography"), [this] { BuildSteganographyPage(); });
    AboutSheet = AddLazyPage(MainNotebook, QStringLiteral("AboutSheet"), QStringLiteral("About"),
                             [this] { BuildAboutPage(); });

    StatusBar = Place(new QStatusBar, QStringLiteral("StatusBar"), ComponentKind::StatusBar, this,
                      {0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight});
    // The status bar's own font is set when it first has something to say: an empty bar needs
    // none, and finding that font is a good part of start-up.
    StatusBar->setSizeGripEnabled(false);
    DetectabilityStatus = new ElidedLabel;
    DetectabilityStatus->setObjectName(QStringLiteral("DetectabilityStatus"));
    StatusBar->addWidget(DetectabilityStatus, 1);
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
    SettingsSheet = AddLazyPage(PasswordNotebook, QStringLiteral("SettingsSheet"), QStringLiteral("Settings"),
                                [this] { BuildSettingsPage(); });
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

    ChainTabOrder({PasswordNotebook, CommonPhrase, CopyPasswordToClipboard, PasswdHexEdit, PasswdEdit});
}

void TVelmoranMainForm::BuildSettingsPage()
{
    CodesMemo = Place(new QPlainTextEdit, QStringLiteral("CodesMemo"), ComponentKind::Memo, SettingsSheet,
                      {8, 40, 552, 216});
    MakeMemo(CodesMemo);
    CodesMemo->setReadOnly(true);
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
    ChainTabOrder({CodesMemo, DefaultStateButton, ExportStateButton, ImportState, SaveStateButton, LoadStateButton});
    WireSettingsPage();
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
