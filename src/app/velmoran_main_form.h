#pragma once
// The one window of the program: the password cues, the open and encrypted texts, the picture
// with its hidden message, and the About page. Handlers are named after the control and event.

#include "anchors.h"
#include "component_list.h"
#include "folder_memory.h"
#include "message_box.h"
#include "widgets/lazy_page.h"

#include "cue_settings.h"
#include "state_list.h"
#include "message_search.h"
#include "bit_change.h"
#include "detectability.h"
#include "picture_jobs.h"
#include "picture_opening.h"
#include "secret_string.h"
#include "stego_method.h"
#include "text_cipher.h"
#include "work_progress.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFileDialog;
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

class CipherComponent;
struct CuePageControl;
class DateTimeCalendar;
class DigitsSpinEdit;
class ElidedLabel;
class FileNameEdit;
class PictureView;
class PictureWork;
class PictureWorkBar;
class SecretClipboard;

class TVelmoranMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TVelmoranMainForm(QWidget* parent = nullptr);
    ~TVelmoranMainForm() override;

    // Every component, the pages not shown yet built first.
    const ComponentList& Components() const;

    // Where messages go; tests record them instead of showing a modal box.
    void SetMessagePresenter(MessagePresenter presenter) { present_message_ = std::move(presenter); }

    // Asks a yes-or-no question; tests answer it.
    using Confirmer = std::function<bool(QWidget* parent, const QString& question)>;
    void SetConfirmer(Confirmer confirmer) { confirm_ = std::move(confirmer); }

    // Shows a file dialog with a preset name and returns the chosen name, or an empty text when
    // the user cancels. Tests answer in the dialog's place.
    using FileChooser = std::function<QString(QFileDialog* dialog, const QString& preset)>;
    void SetFileChooser(FileChooser chooser) { choose_file_ = std::move(chooser); }

    // How long a copied password or state stays on the clipboard; tests shorten it.
    void SetClipboardClearDelay(std::chrono::milliseconds delay);

    // Long work on the picture (opening, hiding, finding, clearing, saving) runs off the
    // window's thread; its result is applied, boxes and page changes included, when it is done.
    bool PictureWorkRunning() const;
    // Asks the running work to stop where that is safe, as the status bar's "Cancel" does.
    void CancelPictureWork();
    // Told on the worker thread as each stage of later work begins; tests cancel there.
    void SetPictureStageListener(WorkProgress::StageListener listener);
    // Told on a worker thread after each step of later work; tests cancel in a pass there.
    void SetPictureStepListener(WorkProgress::StepListener listener);
    PictureWorkBar* WorkBar() const { return picture_work_bar_; }

signals:
    // The result of the work was applied, or dropped when it was cancelled.
    void PictureWorkFinished();

public:
    // Opens a picture as its name accepted in the file-name field would.
    void OpenPicture(const QString& file_name);

    // The window's controls by their object names, for tests and scripts that drive the window
    // as a user would, their page built if it was not; none where no control has the name.
    QObject* Control(const QString& name) const;
    template <class T>
    T* Control(const char* name) const
    {
        return qobject_cast<T*>(Control(QString::fromLatin1(name)));
    }

    // The selected item of the algorithm radio group: 0 "Naive", 1 "Random X".
    int SteganoAlgorithmIndex() const;
    void SetSteganoAlgorithmIndex(int index);

private:
    // Building the window, in creation order.
    void BuildWindow();
    void BuildPasswordPage();
    void BuildCuePages();
    // The value cues, which the password reads from the start, are made before their pages.
    void MakeValueCues();
    void BuildCuePage(int index, QWidget* page);
    void WireCuePage(int index);
    QWidget* PlaceCue(const CuePageControl& cue, QWidget* page);
    void PlaceChecksumField(const CuePageControl& field, QWidget* page);
    void PlaceCueLabel(const CuePageControl& label, QWidget* page);
    void BuildSettingsPage();
    void BuildOpenTextPage();
    void BuildEncryptionPage();
    void BuildSteganographyPage();
    void BuildMethodSheet();
    void BuildCovertImageSheet();
    PictureView* PlacePictureView(const QString& name, QWidget* sheet, QRect geometry);
    void BuildAboutPage();
    void BuildNonVisualComponents();
    // Each page's events are wired as it is built; these are the ones of the pages built at once.
    void WireEvents();
    void WireSettingsPage();
    void WireEncryptionPage();
    void WireSteganographyPage();
    void SetAccessibleNames();

    template <class W>
    W* Place(W* widget, const QString& name, ComponentKind kind, QWidget* parent, QRect geometry,
             int tab = -1, int tag = 0);
    QWidget* AddPage(QTabWidget* notebook, const QString& name, const QString& caption);
    // A page that `build` fills when it is first shown or one of its controls is asked for.
    LazyPage* AddLazyPage(QTabWidget* notebook, const QString& name, const QString& caption,
                          std::function<void()> build);
    void BuildLazyPage(LazyPage* page, const std::function<void()>& build);
    void KeepTrailingControlsLastInFocusChain();
    void BuildAllPages() const;
    void Register(QObject* object, const QString& name, ComponentKind kind, QWidget* parent,
                  int tab = -1, int tag = 0);

    void FormCreate();
    void FormDestroy();
    void MainNotebookChange();
    void PasswordNotebookChange();
    void SteganoAlgorithmSelectionClick();

public:
    // Password from the cues.
    QString CalculatePassword();
    const std::array<std::uint8_t, 64>& Key() const { return PasswordKey; }
    const StateList& State() const { return *StateList_; }

private:
    // The password cues in catalogue order, made before their pages: the password is recomputed
    // on every change, so the walk reaches the controls without looking them up by name.
    struct CueControl {
        const CuePageControl* control;
        QCheckBox* box = nullptr;  // a checkbox cue once its page is built, or
        QSpinBox* spin = nullptr;  // a spin-edit cue
        bool tick = false;         // a checkbox cue's tick until its page is built
    };
    CueControl& CueOf(const CuePageControl& control);
    // The cues as the window shows them, and showing others in their place.
    CueSettings ShownCues() const;
    void ShowCues(const CueSettings& cues);
    void CommonPhraseChange();
    void CopyPasswordToClipboardClick();

    // Page checksums and value cues.
    void ShowPageChecksum(const CueSettings& cues, int page);
    void ShowAllPageChecksums();
    void PasswdCheckboxChange();
    void FahrenheitChange();
    void ShowTemperatureScale();
    void TemperatureChange();
    void HowManyChange();
    void CalendarChange();
    void ShowPassword();

    // State text.
    void CaptureState();
    void BuildDefaultState();
    bool ApplyState();
    void DefaultStateButtonClick();
    void ExportStateButtonClick();
    void ImportStateClick();
    void SaveStateButtonClick();
    void LoadStateButtonClick();
    void TakeStateText(std::string_view bytes);
    void ShowStateText();

    // Text encryption and the About text.
    TextMethod ChosenTextMethod() const;
    void EncryptButtonClick();
    void DecryptButtonClick();
    void LoadAboutText();

    // Hiding and finding messages.
    void ChooseStegoKey(StegoKeyBlock& key);
    StegoMethod ChosenStegoMethod() const;
    BitChange ChosenBitChange() const;
    void SteganoInsertClick();
    void SteganoExtractButtonClick();
    void ExtractAndShow(bool silent);
    void ShowFoundMessage(const std::optional<FoundMessage>& found, bool silent);

    // Pictures.
    void OpenFileNameEditAcceptFileName(const QString& file_name);
    void ShowPictureFileName();
    BitPlaneChoice ChosenPlanes() const;
    // Whether a view that finds no memory says so, or stays empty until a plane is chosen again.
    enum class WithoutMemory { Tell, StayEmpty };
    void StartDrawingWorkBitmap(WithoutMemory without_memory);
    // The view shown goes, to make room for the next picture's; a view that went is drawn again
    // from the picture shown when no other came in its place.
    void ShowWorkBitmap(const QImage& view);
    // Gives the view it let go of, for its memory to serve the next one.
    QImage LetGoOfWorkBitmap();
    void RedrawLetGoWorkBitmap() noexcept;
    // Lets go of the view now and draws it again once the picture work that starts next ends.
    void LetGoOfWorkBitmapUntilWorkEnds();
    void RedPlaneChange();
    void SteganographyPageControlChange();
    void ImageSaveAsClick();
    void CovertImageSaveAsClick();
    void StartSaving(const QImage& picture, const QString& file_name);
    void StartClearing(HiddenBitClearing clearing);
    void ClearToZeroClick();
    void RandomClearButtonClick();
    // The status bar says what standard analysis would estimate for the shown picture, or
    // nothing when there is no estimate of it.
    void ShowDetectability(const std::optional<DetectabilityEstimate>& estimate);

    // Runs work off this thread with the controls that would start other picture work
    // disabled; apply runs on this thread afterwards, unless the work was cancelled.
    void StartPictureWork(std::function<void(WorkProgress&)> work, std::function<void()> apply);
    void EnablePictureControls(bool enabled);
    // Stops the work that runs, and the drawing of the view that its end may start.
    void StopPictureWork();
    void closeEvent(QCloseEvent* event) override;

    void ShowMessage(const QString& text);
    QString ChooseFile(QFileDialog* dialog, const QString& preset);

    // Controls, named as in the window description. Those on pages not shown at start are
    // reached through their page, which is built when one of them is first used.
    QTabWidget* MainNotebook;
    QTabWidget* PasswordNotebook;
    QWidget* PasswordSheet;
    LazyPage* SettingsSheet;
    LazyPage* OpenTextSheet;
    LazyPage* EncryptionSheet;
    LazyPage* SteganographySheet;
    LazyPage* AboutSheet;
    QLineEdit* CommonPhrase;
    QLineEdit* PasswdEdit;
    QLineEdit* PasswdHexEdit;
    QPushButton* CopyPasswordToClipboard;
    OnLazyPage<QPlainTextEdit> CodesMemo{SettingsSheet};
    OnLazyPage<QPushButton> DefaultStateButton{SettingsSheet};
    OnLazyPage<QPushButton> ExportStateButton{SettingsSheet};
    OnLazyPage<QPushButton> ImportState{SettingsSheet};
    OnLazyPage<QPushButton> SaveStateButton{SettingsSheet};
    OnLazyPage<QPushButton> LoadStateButton{SettingsSheet};
    OnLazyPage<QPlainTextEdit> OpenText{OpenTextSheet};
    OnLazyPage<QPlainTextEdit> EncryptedText{EncryptionSheet};
    OnLazyPage<QPushButton> EncryptButton{EncryptionSheet};
    OnLazyPage<QPushButton> DecryptButton{EncryptionSheet};
    OnLazyPage<QRadioButton> ChooseRijndael{EncryptionSheet};
    OnLazyPage<QRadioButton> ChooseTwoFish{EncryptionSheet};
    OnLazyPage<QRadioButton> ChooseSerpent{EncryptionSheet};
    OnLazyPage<FileNameEdit> OpenFileNameEdit{SteganographySheet};
    OnLazyPage<QTabWidget> SteganographyPageControl{SteganographySheet};
    OnLazyPage<QWidget> OpenImageSheet{SteganographySheet};
    OnLazyPage<QWidget> SteganoSheet{SteganographySheet};
    OnLazyPage<QWidget> CovertImageSheet{SteganographySheet};
    OnLazyPage<PictureView> OpenImage{SteganographySheet};
    OnLazyPage<PictureView> CovertImage{SteganographySheet};
    OnLazyPage<QPushButton> ImageSaveAs{SteganographySheet};
    OnLazyPage<QPushButton> CovertImageSaveAs{SteganographySheet};
    OnLazyPage<QGroupBox> SteganoAlgorithmSelection{SteganographySheet};
    OnLazyPage<QButtonGroup> SteganoAlgorithmButtons{SteganographySheet};
    OnLazyPage<QCheckBox> PlusMinusOneCheckBox{SteganographySheet};
    OnLazyPage<QCheckBox> UsePasswordCheckBox{SteganographySheet};
    OnLazyPage<QCheckBox> UseEncryptedTextCheckBox{SteganographySheet};
    OnLazyPage<QPushButton> SteganoInsert{SteganographySheet};
    OnLazyPage<QPushButton> SteganoExtractButton{SteganographySheet};
    OnLazyPage<QPushButton> ClearToZero{SteganographySheet};
    OnLazyPage<QPushButton> RandomClearButton{SteganographySheet};
    OnLazyPage<QCheckBox> RedPlane{SteganographySheet};
    OnLazyPage<QCheckBox> GreenPlane{SteganographySheet};
    OnLazyPage<QCheckBox> BluePlane{SteganographySheet};
    OnLazyPage<QCheckBox> ColourCheckBox{SteganographySheet};
    OnLazyPage<QPlainTextEdit> AboutMemo{AboutSheet};
    QStatusBar* StatusBar;
    ElidedLabel* DetectabilityStatus; // in the status bar: what analysis estimates for the picture shown
    DateTimeCalendar* Calendar;
    DigitsSpinEdit* Temperature;
    DigitsSpinEdit* HowMany;
    QCheckBox* Fahrenheit = nullptr;
    QLabel* TempScale = nullptr;
    CipherComponent* RijndaelCipher;
    CipherComponent* TwofishCipher;
    CipherComponent* SerpentCipher;

    // Index = Tag - kFirstChecksumTag; entries without a checksum field stay empty.
    std::array<QLineEdit*, 10> ChecksumEdits{};
    // What each checksum field shows, kept for the fields of pages not built yet.
    std::array<QString, 10> ChecksumTexts{};

    ComponentList components_;
    std::vector<CueControl> cues_;
    // Value cues whose page is not built yet; each joins its page when that is built.
    std::vector<std::unique_ptr<QWidget>> unplaced_cues_;
    std::vector<LazyPage*> lazy_pages_;
    std::unique_ptr<StateList> StateList_;
    std::unique_ptr<SecretClipboard> secret_clipboard_;
    Anchors* anchors_;
    PictureWork* picture_work_;
    PictureWorkBar* picture_work_bar_ = nullptr;
    bool saving_ = false;           // the picture work that runs is a save
    bool close_once_saved_ = false; // the window was closed while it ran
    MessagePresenter present_message_ = ShowModalMessage;
    FileChooser choose_file_;
    Confirmer confirm_ = AskModalQuestion;
    SecretString fallback_key_phrase_;
    FolderMemory folders_;
    // The file of the picture shown, and of the one being opened: the file-name field names the
    // latter while it opens, otherwise the former, never a file that could not be opened.
    QString shown_picture_file_;
    QString opening_picture_file_;
    // The bit-plane view behind CovertImage; none until a picture is opened.
    std::optional<QImage> WorkBitmap;
    qint64 work_bitmap_picture_ = 0; // the cache key of the picture the view shown was drawn of
    std::array<std::uint8_t, 64> PasswordKey{};
};

} // namespace velmoran
