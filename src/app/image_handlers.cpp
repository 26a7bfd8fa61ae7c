// Opening and saving pictures, the bit-plane view and clearing the hidden bits.

#include "velmoran_main_form.h"
#include "lazy_file_dialog.h"
#include "call_on_thread.h"
#include "picture_work.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "file_path.h"
#include "path_text.h"
#include "picture_messages.h"
#include "picture_jobs.h"
#include "picture_opening.h"
#include "save_names.h"
#include "stego_messages.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QTabWidget>

#include <filesystem>
#include <memory>
#include <system_error>
#include <new>
#include <utility>

namespace velmoran {

void TVelmoranMainForm::OpenFileNameEditAcceptFileName(const QString& file_name)
{
    if (PictureWorkRunning()) {
        ShowPictureFileName(); // the name was refused
        return;
    }
    auto opening = std::make_shared<PictureOpening>();
    opening->file_name = file_name;
    opening->planes = ChosenPlanes();
    ChooseStegoKey(opening->key);
    // The new picture's view takes the place of the one shown, so the latter goes before the
    // former is drawn; the picture shown stays, and an open that comes to nothing draws its view
    // again.
    opening->before_drawing = [this](WorkProgress& progress) {
        // Shared with the call, which runs later when the work is cancelled first.
        auto spare = std::make_shared<QImage>();
        CallOnThreadOf(*this, [this, spare] {
            // A call that comes after the work was dropped has nothing left to make room for.
            if (PictureWorkRunning())
                *spare = LetGoOfWorkBitmap();
        }, progress);
        return std::move(*spare);
    };
    opening_picture_file_ = file_name;
    // A cancelled open applies nothing; the field goes back to the picture shown.
    connect(picture_work_, &PictureWork::Finished, this, [this] {
        opening_picture_file_.clear();
        ShowPictureFileName();
        RedrawLetGoWorkBitmap();
    }, Qt::SingleShotConnection);
    StartPictureWork([opening](WorkProgress& progress) { opening->Run(progress); },
                     [this, opening] {
                         opening_picture_file_.clear();
                         if (!opening->error.isEmpty()) {
                             ShowPictureFileName();
                             ShowMessage(opening->error);
                             return;
                         }
                         shown_picture_file_ = opening->file_name;
                         OpenImage->SetPicture(opening->picture);
                         ShowWorkBitmap(opening->view);
                         ShowDetectability(opening->estimate);
                         ShowFoundMessage(opening->found, true);
                     });
}

void TVelmoranMainForm::ShowPictureFileName()
{
    OpenFileNameEdit->SetFileName(opening_picture_file_.isEmpty() ? shown_picture_file_ : opening_picture_file_);
}

BitPlaneChoice TVelmoranMainForm::ChosenPlanes() const
{
    return {RedPlane->isChecked(), GreenPlane->isChecked(), BluePlane->isChecked(), ColourCheckBox->isChecked()};
}

// The bit-plane view of the picture shown as the four checkboxes ask for it. It is drawn as
// picture work: at 100 megapixels drawing it takes a quarter of a second.
void TVelmoranMainForm::StartDrawingWorkBitmap(WithoutMemory without_memory)
{
    if (PictureWorkRunning())
        return;
    const QImage picture = OpenImage->Picture();
    const BitPlaneChoice planes = ChosenPlanes();
    // The view shown goes before the next one is made: the picture and two views of it would
    // not fit where the picture and one view do.
    auto spare = std::make_shared<QImage>(LetGoOfWorkBitmap());
    auto view = std::make_shared<QImage>();
    StartPictureWork(
        [picture, planes, spare, view, without_memory](WorkProgress& progress) {
            try {
                *view = DrawnBitPlaneView(picture, planes, progress, std::move(*spare));
            } catch (const std::bad_alloc&) {
                if (without_memory == WithoutMemory::Tell)
                    throw;
            }
        },
        [this, view] {
            if (!view->isNull())
                ShowWorkBitmap(*view);
        });
}

void TVelmoranMainForm::ShowWorkBitmap(const QImage& view)
{
    WorkBitmap = view;
    // The view is always of the picture shown when it comes: work that changes the picture
    // brings its view along, or none.
    work_bitmap_picture_ = OpenImage->Picture().cacheKey();
    CovertImage->SetPicture(view);
}

QImage TVelmoranMainForm::LetGoOfWorkBitmap()
{
    if (!WorkBitmap)
        return {};
    QImage view = std::exchange(*WorkBitmap, QImage());
    CovertImage->SetPicture(*WorkBitmap);
    return view;
}

void TVelmoranMainForm::RedrawLetGoWorkBitmap() noexcept
{
    if (!WorkBitmap || !WorkBitmap->isNull() || OpenImage->Picture().isNull())
        return;
    // Told also while an error of the work unwinds: a view that finds no memory stays empty
    // until a plane is chosen again, and the picture stays shown.
    try {
        StartDrawingWorkBitmap(WithoutMemory::StayEmpty);
    } catch (const std::bad_alloc&) {
    }
}

void TVelmoranMainForm::LetGoOfWorkBitmapUntilWorkEnds()
{
    LetGoOfWorkBitmap();
    connect(picture_work_, &PictureWork::Finished, this, [this] { RedrawLetGoWorkBitmap(); },
            Qt::SingleShotConnection);
}

void TVelmoranMainForm::RedPlaneChange()
{
    // Work that runs replaces the picture or the view when it is done.
    if (!WorkBitmap || PictureWorkRunning())
        return;
    StartDrawingWorkBitmap(WithoutMemory::Tell);
}

void TVelmoranMainForm::SteganographyPageControlChange()
{
    if (SteganographyPageControl->currentWidget() != CovertImageSheet)
        return;
    // The planes cannot change but through RedPlaneChange, so a view of the picture shown is
    // already the view asked for.
    if (WorkBitmap && !WorkBitmap->isNull() && work_bitmap_picture_ == OpenImage->Picture().cacheKey())
        return;
    RedPlaneChange();
}

void TVelmoranMainForm::StartSaving(const QImage& picture, const QString& file_name)
{
    if (PictureWorkRunning())
        return;
    if (picture.isNull()) {
        ShowMessage(QString::fromUtf8(kLoadImageFirstMessage));
        return;
    }
    auto error = std::make_shared<std::string>();
    saving_ = true;
    StartPictureWork(
        [picture, file_name, error](WorkProgress& progress) { *error = SavePictureAs(picture, file_name, progress); },
        [this, error] {
            if (error->empty())
                return;
            // The picture stays, to be saved elsewhere, even where the window was being closed.
            close_once_saved_ = false;
            ShowMessage(QString::fromStdString(*error));
        });
    connect(picture_work_, &PictureWork::Finished, this, [this] {
        saving_ = false;
        // Once every other end of the work has run.
        if (std::exchange(close_once_saved_, false))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }, Qt::SingleShotConnection);
}

void TVelmoranMainForm::ImageSaveAsClick()
{
    if (PictureWorkRunning())
        return;
    const QString chosen = ChooseFile(components_.Get<LazyFileDialog>(QStringLiteral("SaveImageDialog"))->Dialog(),
                                      OpenFileNameEdit->FileName());
    if (chosen.isEmpty())
        return;
    const SaveNameDecision decision = DecideSaveName(chosen);
    if (!decision.message.isEmpty()) {
        ShowMessage(decision.message);
        // The dialog confirmed replacing the chosen name, not the renamed one.
        const std::filesystem::path renamed = PathOfText(decision.fileName);
        std::error_code unknown; // a name that cannot be looked at is taken as free, as the dialog takes it
        if (std::filesystem::exists(renamed, unknown) &&
            !confirm_(this, QString::fromStdString(ReplaceFileQuestion(ReadablePath(renamed)))))
            return;
    }
    StartSaving(OpenImage->Picture(), decision.fileName);
}

void TVelmoranMainForm::CovertImageSaveAsClick()
{
    if (PictureWorkRunning())
        return;
    const QString chosen = ChooseFile(components_.Get<LazyFileDialog>(QStringLiteral("SaveImageDialog"))->Dialog(),
                                      CovertSavePreset(OpenFileNameEdit->FileName()));
    if (!chosen.isEmpty())
        StartSaving(CovertImage->Picture(), chosen);
}

void TVelmoranMainForm::StartClearing(HiddenBitClearing clearing)
{
    if (PictureWorkRunning())
        return;
    const QImage picture = OpenImage->Picture();
    if (picture.width() == 0 || picture.height() == 0) {
        ShowMessage(QString::fromUtf8(kNoImageToClearMessage));
        return;
    }
    auto cleared = std::make_shared<QImage>();
    StartPictureWork(
        [picture, cleared, clearing](WorkProgress& progress) {
            *cleared = ClearedHiddenBits(picture, clearing, progress);
        },
        [this, cleared] {
            OpenImage->SetPicture(*cleared);
            ShowDetectability(std::nullopt); // the estimate was of the picture before
        });
}

void TVelmoranMainForm::ClearToZeroClick() { StartClearing(HiddenBitClearing::ToZero); }

void TVelmoranMainForm::RandomClearButtonClick() { StartClearing(HiddenBitClearing::Random); }

} // namespace velmoran
