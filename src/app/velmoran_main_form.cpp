#include "velmoran_main_form.h"
#include "widgets/date_time_calendar.h"
#include "widgets/digits_spin_edit.h"
#include "widgets/file_name_edit.h"
#include "fallback_key_phrase.h"
#include "busy_cursor.h"
#include "picture_work.h"
#include "picture_work_bar.h"
#include "secret_clipboard.h"
#include "picture_drop.h"
#include "user_settings.h"

#include "secure_wipe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QCloseEvent>
#include <QStatusBar>
#include <QFileDialog>

namespace velmoran {

TVelmoranMainForm::TVelmoranMainForm(QWidget* parent)
    : QWidget(parent), secret_clipboard_(std::make_unique<SecretClipboard>()), anchors_(new Anchors(this)),
      picture_work_(new PictureWork(this)), folders_(UserSettingsPath())
{
    fallback_key_phrase_ = ReadFallbackKeyPhrase();
    choose_file_ = [](QFileDialog* dialog, const QString& preset) {
        if (!preset.isEmpty())
            dialog->selectFile(preset);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    };
    BuildWindow();
    SetAccessibleNames();
    WireEvents();
    new PictureDrop(this, [this](const QString& file) { OpenPicture(file); });
    FormCreate();
    // The password of the start state is shown at once rather than after the first change.
    ShowPassword();
}

TVelmoranMainForm::~TVelmoranMainForm()
{
    // The work holds no widget, but its end would re-enable some: it ends while they all exist.
    StopPictureWork();
    picture_work_->disconnect();
    // Destroying the pages changes the notebooks' current pages; no handler may run by then, and
    // no page is built any more.
    for (LazyPage* page : lazy_pages_)
        page->Abandon();
    for (const Component& c : components_)
        c.object->disconnect(this);
    for (const std::unique_ptr<QWidget>& cue : unplaced_cues_)
        cue->disconnect(this);
    FormDestroy();
    SecureWipe(PasswordKey.data(), PasswordKey.size());
}

void TVelmoranMainForm::FormCreate()
{
    StateList_ = std::make_unique<StateList>();
    Calendar->SetDateTime(QDateTime::currentDateTime());
    BuildDefaultState();
    ApplyState();
}

void TVelmoranMainForm::FormDestroy() { StateList_.reset(); }

QString TVelmoranMainForm::ChooseFile(QFileDialog* dialog, const QString& preset)
{
    // A preset name brings its own folder; otherwise the dialog opens where it was used last.
    const QString key = dialog->objectName();
    if (preset.isEmpty())
        if (const QString folder = folders_.Folder(key); !folder.isEmpty())
            dialog->setDirectory(folder);
    const QString chosen = choose_file_(dialog, preset);
    if (!chosen.isEmpty())
        folders_.Remember(key, chosen);
    return chosen;
}

void TVelmoranMainForm::WireEvents()
{
    connect(MainNotebook, &QTabWidget::currentChanged, this, &TVelmoranMainForm::MainNotebookChange);
    connect(PasswordNotebook, &QTabWidget::currentChanged, this, &TVelmoranMainForm::PasswordNotebookChange);

    WireCuePage(0);
    // The password follows the text shown, which can change without the value.
    connect(Temperature, &DigitsSpinEdit::DisplayedTextChanged, this, &TVelmoranMainForm::TemperatureChange);
    connect(HowMany, &DigitsSpinEdit::DisplayedTextChanged, this, &TVelmoranMainForm::HowManyChange);
    connect(Calendar, &DateTimeCalendar::selectionChanged, this, &TVelmoranMainForm::CalendarChange);
    connect(CommonPhrase, &QLineEdit::textChanged, this, &TVelmoranMainForm::CommonPhraseChange);
    connect(CopyPasswordToClipboard, &QPushButton::clicked, this, &TVelmoranMainForm::CopyPasswordToClipboardClick);
}

void TVelmoranMainForm::WireSettingsPage()
{
    connect(DefaultStateButton, &QPushButton::clicked, this, &TVelmoranMainForm::DefaultStateButtonClick);
    connect(ExportStateButton, &QPushButton::clicked, this, &TVelmoranMainForm::ExportStateButtonClick);
    connect(ImportState, &QPushButton::clicked, this, &TVelmoranMainForm::ImportStateClick);
    connect(SaveStateButton, &QPushButton::clicked, this, &TVelmoranMainForm::SaveStateButtonClick);
    connect(LoadStateButton, &QPushButton::clicked, this, &TVelmoranMainForm::LoadStateButtonClick);
}

void TVelmoranMainForm::WireEncryptionPage()
{
    connect(EncryptButton, &QPushButton::clicked, this, &TVelmoranMainForm::EncryptButtonClick);
    connect(DecryptButton, &QPushButton::clicked, this, &TVelmoranMainForm::DecryptButtonClick);
}

void TVelmoranMainForm::WireSteganographyPage()
{
    connect(SteganoAlgorithmButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SteganoAlgorithmSelectionClick();
    });
    connect(SteganoInsert, &QPushButton::clicked, this, &TVelmoranMainForm::SteganoInsertClick);
    connect(SteganoExtractButton, &QPushButton::clicked, this, &TVelmoranMainForm::SteganoExtractButtonClick);
    connect(OpenFileNameEdit, &FileNameEdit::FileNameAccepted, this, &TVelmoranMainForm::OpenFileNameEditAcceptFileName);
    connect(SteganographyPageControl, &QTabWidget::currentChanged, this,
            &TVelmoranMainForm::SteganographyPageControlChange);
    connect(ImageSaveAs, &QPushButton::clicked, this, &TVelmoranMainForm::ImageSaveAsClick);
    connect(CovertImageSaveAs, &QPushButton::clicked, this, &TVelmoranMainForm::CovertImageSaveAsClick);
    connect(ClearToZero, &QPushButton::clicked, this, &TVelmoranMainForm::ClearToZeroClick);
    connect(RandomClearButton, &QPushButton::clicked, this, &TVelmoranMainForm::RandomClearButtonClick);
    for (QCheckBox* plane : std::initializer_list<QCheckBox*>{RedPlane, GreenPlane, BluePlane, ColourCheckBox})
        connect(plane, &QCheckBox::stateChanged, this, &TVelmoranMainForm::RedPlaneChange);
}

void TVelmoranMainForm::MainNotebookChange()
{
    QWidget* shown = MainNotebook->currentWidget();
    if (shown == EncryptionSheet)
        EncryptButton->setFocus();
    else if (shown == OpenTextSheet)
        OpenText->setFocus();
    else if (shown == PasswordSheet)
        CommonPhrase->setFocus();
}

void TVelmoranMainForm::PasswordNotebookChange()
{
    CommonPhrase->setFocus();
    if (PasswordNotebook->currentWidget() == SettingsSheet) {
        CaptureState();
        ShowStateText();
    }
}

void TVelmoranMainForm::OpenPicture(const QString& file_name) { OpenFileNameEdit->AcceptFileName(file_name); }

QObject* TVelmoranMainForm::Control(const QString& name) const
{
    const auto find = [this, &name]() -> QObject* {
        if (const Component* c = components_.Find(name))
            return c->object;
        return findChild<QObject*>(name);
    };
    if (QObject* found = find())
        return found;
    // Not among the controls built so far: it may be on a page not shown yet.
    BuildAllPages();
    return find();
}

int TVelmoranMainForm::SteganoAlgorithmIndex() const { return SteganoAlgorithmButtons->checkedId(); }

void TVelmoranMainForm::SetSteganoAlgorithmIndex(int index)
{
    SteganoAlgorithmButtons->button(index)->setChecked(true);
}

void TVelmoranMainForm::SteganoAlgorithmSelectionClick()
{
    if (SteganoAlgorithmIndex() == 0) {
        UsePasswordCheckBox->setChecked(false);
        UsePasswordCheckBox->setEnabled(false);
    } else {
        UsePasswordCheckBox->setEnabled(true);
    }
}

void TVelmoranMainForm::ShowMessage(const QString& text) { present_message_(this, text); }

bool TVelmoranMainForm::PictureWorkRunning() const { return picture_work_->Running(); }

void TVelmoranMainForm::CancelPictureWork() { picture_work_->Cancel(); }

void TVelmoranMainForm::SetPictureStageListener(WorkProgress::StageListener listener)
{
    picture_work_->SetStageListener(std::move(listener));
}

void TVelmoranMainForm::SetPictureStepListener(WorkProgress::StepListener listener)
{
    picture_work_->SetStepListener(std::move(listener));
}

void TVelmoranMainForm::StartPictureWork(std::function<void(WorkProgress&)> work, std::function<void()> apply)
{
    if (PictureWorkRunning())
        return;
    EnablePictureControls(false);
    // The busy cursor and the work display go before the result is applied: its boxes wait for
    // the user, and the work they tell of is over.
    auto busy = std::make_shared<std::optional<BusyCursor>>(std::in_place);
    picture_work_->Start(std::move(work), [this, busy, apply = std::move(apply)] {
        busy->reset();
        picture_work_bar_->End();
        apply();
    });
    connect(picture_work_, &PictureWork::Finished, this, [this, busy] {
        busy->reset();
        // The end of the work may have started drawing the view again, which is part of it.
        if (PictureWorkRunning())
            return;
        EnablePictureControls(true);
        emit PictureWorkFinished();
    }, Qt::SingleShotConnection);
}

void TVelmoranMainForm::EnablePictureControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             OpenFileNameEdit, ImageSaveAs, CovertImageSaveAs, SteganoInsert, SteganoExtractButton, ClearToZero,
             RandomClearButton, RedPlane, GreenPlane, BluePlane, ColourCheckBox})
        control->setEnabled(enabled);
}

void TVelmoranMainForm::StopPictureWork()
{
    while (PictureWorkRunning())
        picture_work_->CancelAndWait();
}

void TVelmoranMainForm::closeEvent(QCloseEvent* event)
{
    // A save the user asked for is written first, as it was when saving held the window: the
    // window closes once it ends, and Cancel or Escape still stop it. Other work stops at once,
    // since closing drops what it would give; the window waits only for its next safe point.
    if (saving_ && PictureWorkRunning()) {
        close_once_saved_ = true;
        event->ignore();
        return;
    }
    StopPictureWork();
    QWidget::closeEvent(event);
}

} // namespace velmoran
