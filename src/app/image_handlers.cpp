// Opening and saving pictures, the bit-plane view and clearing the hidden bits.

#include "velmoran_main_form.h"
#include "lazy_file_dialog.h"
#include "busy_cursor.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"
#include "picture_error.h"
#include "picture_files.h"
#include "save_names.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>

namespace velmoran {

void TVelmoranMainForm::OpenFileNameEditAcceptFileName(const QString& file_name)
{
    QImage picture;
    try {
        BusyCursor busy;
        picture = LoadPicture(file_name);
    } catch (const PictureError& error) {
        ShowMessage(QString::fromUtf8(error.what()));
        return;
    }
    {
        BusyCursor busy;
        OpenImage->SetPicture(picture);
        WorkBitmap = picture;
        RenderWorkBitmap();
    }
    ExtractAndShow(true);
}

// The bit-plane view of the opened picture as the four checkboxes ask for it.
void TVelmoranMainForm::RenderWorkBitmap()
{
    *WorkBitmap = OpenImage->Picture().copy();
    RenderBitPlanes(RedPlane->isChecked(), GreenPlane->isChecked(), BluePlane->isChecked(),
                    ColourCheckBox->isChecked(), *WorkBitmap);
    CovertImage->SetPicture(*WorkBitmap);
}

void TVelmoranMainForm::RedPlaneChange()
{
    if (!WorkBitmap)
        return;
    BusyCursor busy;
    RenderWorkBitmap();
}

void TVelmoranMainForm::SteganographyPageControlChange()
{
    if (SteganographyPageControl->currentWidget() == CovertImageSheet)
        RedPlaneChange();
}

void TVelmoranMainForm::SavePictureAs(const QImage& picture, const QString& file_name)
{
    if (picture.isNull()) {
        ShowMessage(QStringLiteral("Please load an image first."));
        return;
    }
    try {
        BusyCursor busy;
        SavePicture(picture, file_name);
    } catch (const PictureError& error) {
        ShowMessage(QString::fromUtf8(error.what()));
    }
}

void TVelmoranMainForm::ImageSaveAsClick()
{
    const QString chosen = ChooseFile(components_.Get<LazyFileDialog>(QStringLiteral("SaveImageDialog"))->Dialog(),
                                      OpenFileNameEdit->FileName());
    if (chosen.isEmpty())
        return;
    const SaveNameDecision decision = DecideSaveName(chosen);
    if (!decision.message.isEmpty()) {
        ShowMessage(decision.message);
        // The dialog confirmed replacing the chosen name, not the renamed one.
        if (QFileInfo::exists(decision.fileName) &&
            !confirm_(this, QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(decision.fileName)))
            return;
    }
    SavePictureAs(OpenImage->Picture(), decision.fileName);
}

void TVelmoranMainForm::CovertImageSaveAsClick()
{
    const QString chosen = ChooseFile(components_.Get<LazyFileDialog>(QStringLiteral("SaveImageDialog"))->Dialog(),
                                      CovertSavePreset(OpenFileNameEdit->FileName()));
    if (!chosen.isEmpty())
        SavePictureAs(CovertImage->Picture(), chosen);
}

void TVelmoranMainForm::ClearHiddenBits(void (*clear)(QImage&))
{
    const QImage& picture = OpenImage->Picture();
    if (picture.width() == 0 || picture.height() == 0) {
        ShowMessage(QStringLiteral("There is no image to clear\r\nPlease load an image first."));
        return;
    }
    BusyCursor busy;
    QImage copy = picture.copy();
    clear(copy);
    OpenImage->SetPicture(copy);
}

void TVelmoranMainForm::ClearToZeroClick() { ClearHiddenBits(ZeroHiddenBits); }

void TVelmoranMainForm::RandomClearButtonClick()
{
    ClearHiddenBits([](QImage& copy) {
        ClockSeededDraw draw;
        RandomizeHiddenBits(copy, draw);
    });
}

} // namespace velmoran
