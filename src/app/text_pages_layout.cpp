// The pages of texts: the open text, the encrypted text with its cipher choice, and About.

#include "form_layout.h"
#include "program_icon.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace velmoran {

// Fills three pages of the main notebook, each built when it is first shown or one of its controls
// is first used. Every builder places its controls at fixed pixel positions and anchors the text
// field to all four sides against the page size kMainPageClient. The encryption page also sets its
// tab order and connects its buttons once they exist.
void TVelmoranMainForm::BuildOpenTextPage()
{
    OpenText = Place(new QPlainTextEdit, QStringLiteral("OpenText"), ComponentKind::Memo, OpenTextSheet,
                     {8, 8, 576, 447});
    MakeMemo(OpenText);
    OpenText->setFont(PixelFont(QStringLiteral("Monospace"), 15));
    anchors_->Attach(OpenText, AnchorAll, kMainPageClient);
}

void TVelmoranMainForm::BuildEncryptionPage()
{
    EncryptedText = Place(new QPlainTextEdit, QStringLiteral("EncryptedText"), ComponentKind::Memo,
                          EncryptionSheet, {8, 40, 576, 416});
    MakeMemo(EncryptedText);
    // Tab leaves this field instead of typing a tab character, so the keyboard reaches the Encrypt
    // button, next in the chain set below.
    EncryptedText->setTabChangesFocus(true);
    EncryptedText->setFont(PixelFont(QStringLiteral("Monospace"), 15));
    anchors_->Attach(EncryptedText, AnchorAll, kMainPageClient);
    EncryptButton = Place(new QPushButton(QStringLiteral("Encrypt")), QStringLiteral("EncryptButton"),
                          ComponentKind::Button, EncryptionSheet, {8, 8, 75, kButtonHeight});
    DecryptButton = Place(new QPushButton(QStringLiteral("Decrypt")), QStringLiteral("DecryptButton"),
                          ComponentKind::Button, EncryptionSheet, {96, 8, 75, kButtonHeight});
    ChooseRijndael = Place(new QRadioButton(QStringLiteral("Rijndael")), QStringLiteral("ChooseRijndael"),
                           ComponentKind::RadioButton, EncryptionSheet, Auto(280, 8));
    // The three radio buttons share one parent, so Qt unchecks this one when another is chosen;
    // checking it here means a cipher is selected from the start.
    ChooseRijndael->setChecked(true);
    ChooseTwoFish = Place(new QRadioButton(QStringLiteral("TwoFish")), QStringLiteral("ChooseTwoFish"),
                          ComponentKind::RadioButton, EncryptionSheet, Auto(376, 8));
    ChooseSerpent = Place(new QRadioButton(QStringLiteral("Serpent")), QStringLiteral("ChooseSerpent"),
                          ComponentKind::RadioButton, EncryptionSheet, Auto(480, 8));
    Place(new QLabel(QStringLiteral("Method:")), QStringLiteral("Label13"), ComponentKind::Label,
          EncryptionSheet, Auto(208, 12));
    ChainTabOrder({EncryptedText, EncryptButton, DecryptButton, ChooseRijndael, ChooseTwoFish, ChooseSerpent});
    // Connects the two buttons placed above, so it has to follow their creation.
    WireEncryptionPage();
}

void TVelmoranMainForm::BuildAboutPage()
{
    AboutMemo = Place(new QPlainTextEdit, QStringLiteral("AboutMemo"), ComponentKind::Memo, AboutSheet,
                      {8, 80, 576, 376});
    MakeMemo(AboutMemo);
    anchors_->Attach(AboutMemo, AnchorAll, kMainPageClient);
    auto* image = Place(new QLabel, QStringLiteral("VelmoranImage"), ComponentKind::Image, AboutSheet, {8, 8, 64, 64});
    image->setPixmap(ProgramIcon());
    // Starts at 80, right of the picture that ends at 72, and reaches 80 + 504 = 584, the memo's
    // right edge; anchored left, top and right, it widens with the page.
    auto* about_label = Place(new QLabel(QStringLiteral("Velmoran - simple steganography program")),
                              QStringLiteral("VelmoranAboutLabel"), ComponentKind::Label, AboutSheet,
                              {80, 8, 504, 64});
    about_label->setAlignment(Qt::AlignCenter);
    about_label->setFont(PixelFont(QStringLiteral("Sans"), 21));
    anchors_->Attach(about_label, AnchorLeft | AnchorTop | AnchorRight, kMainPageClient);
    LoadAboutText();
}

} // namespace velmoran
