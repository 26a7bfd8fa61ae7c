#pragma once
// The one window of the program: the password cues, the open and encrypted texts, the picture
// with its hidden message, and the About page. Handlers are named after the control and event.

#include "anchors.h"
#include "component_list.h"
#include "message_box.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTabWidget;

namespace velmoran {

class DateTimeCalendar;
class DigitsSpinEdit;
class FileNameEdit;
class PictureView;

class TVelmoranMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TVelmoranMainForm(QWidget* parent = nullptr);
    ~TVelmoranMainForm() override;

    const ComponentList& Components() const { return components_; }

    // Where messages go; tests record them instead of showing a modal box.
    void SetMessagePresenter(MessagePresenter presenter) { present_message_ = std::move(presenter); }

    // Controls, named as in the window description.
    QTabWidget* MainNotebook;
    QTabWidget* PasswordNotebook;
    QWidget* PasswordSheet;
    QWidget* SettingsSheet;
    QWidget* OpenTextSheet;
    QWidget* EncryptionSheet;
    QWidget* SteganographySheet;
    QWidget* AboutSheet;
    QLineEdit* CommonPhrase;
    QLineEdit* PasswdEdit;
    QLineEdit* PasswdHexEdit;
    QPushButton* CopyPasswordToClipboard;
    QPlainTextEdit* CodesMemo;
    QPushButton* DefaultStateButton;
    QPushButton* ExportStateButton;
    QPushButton* ImportState;
    QPushButton* SaveStateButton;
    QPushButton* LoadStateButton;
    QPlainTextEdit* OpenText;
    QPlainTextEdit* EncryptedText;
    QPushButton* EncryptButton;
    QPushButton* DecryptButton;
    QRadioButton* ChooseRijndael;
    QRadioButton* ChooseTwoFish;
    QRadioButton* ChooseSerpent;
    FileNameEdit* OpenFileNameEdit;
    QTabWidget* SteganographyPageControl;
    QWidget* OpenImageSheet;
    QWidget* SteganoSheet;
    QWidget* CovertImageSheet;
    PictureView* OpenImage;
    PictureView* CovertImage;
    QPushButton* ImageSaveAs;
    QPushButton* CovertImageSaveAs;
    QGroupBox* SteganoAlgorithmSelection;
    QButtonGroup* SteganoAlgorithmButtons;
    QCheckBox* UsePasswordCheckBox;
    QCheckBox* UseEncryptedTextCheckBox;
    QPushButton* SteganoInsert;
    QPushButton* SteganoExtractButton;
    QPushButton* ClearToZero;
    QPushButton* RandomClearButton;
    QCheckBox* RedPlane;
    QCheckBox* GreenPlane;
    QCheckBox* BluePlane;
    QCheckBox* ColourCheckBox;
    QPlainTextEdit* AboutMemo;
    QStatusBar* StatusBar;
    DateTimeCalendar* Calendar;
    DigitsSpinEdit* Temperature;
    DigitsSpinEdit* HowMany;
    QCheckBox* UseCalendar;
    QCheckBox* Fahrenheit;
    QLabel* TempScale;

    // Index = Tag - 1000; entries without a checksum field stay empty.
    std::array<QLineEdit*, 10> ChecksumEdits{};

    // The selected item of the algorithm radio group: 0 "Naive", 1 "Random X".
    int SteganoAlgorithmIndex() const;
    void SetSteganoAlgorithmIndex(int index);

private:
    // Building the window, in creation order.
    void BuildWindow();
    void BuildPasswordPage();
    void BuildCuePages();
    void BuildSettingsPage();
    void BuildOpenTextPage();
    void BuildEncryptionPage();
    void BuildSteganographyPage();
    void BuildMethodSheet();
    void BuildCovertImageSheet();
    void BuildAboutPage();
    void BuildNonVisualComponents();
    void WireEvents();
    void SetAccessibleNames();

    template <class W>
    W* Place(W* widget, const QString& name, ComponentKind kind, QWidget* parent, QRect geometry,
             int tab = -1, int tag = 0);
    QWidget* AddPage(QTabWidget* notebook, const QString& name, const QString& caption);
    void Register(QObject* object, const QString& name, ComponentKind kind, QWidget* parent,
                  int tab = -1, int tag = 0);

    void FormCreate();
    void FormDestroy();
    void MainNotebookChange();
    void PasswordNotebookChange();
    void SteganoAlgorithmSelectionClick();

    void ShowMessage(const QString& text);

    ComponentList components_;
    Anchors* anchors_;
    MessagePresenter present_message_ = ShowModalMessage;
    std::array<std::uint8_t, 64> PasswordKey{};
};

} // namespace velmoran
