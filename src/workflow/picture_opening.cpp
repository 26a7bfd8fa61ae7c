#include "picture_opening.h"

#include "picture_detectability.h"
#include "picture_stage.h"

#include "bit_plane_view.h"
#include "picture_bands.h"
#include "picture_error.h"
#include "picture_files.h"
#include "secure_wipe.h"

namespace velmoran {
namespace {

void Begin(WorkProgress& progress, PictureStage stage) { progress.BeginStage(static_cast<int>(stage)); }

} // namespace

PictureOpening::~PictureOpening()
{
    SecureWipe(key.data(), key.size());
    if (found)
        SecureWipe(found->message.bytes.data(), found->message.bytes.size());
}

void PictureOpening::Run(WorkProgress& progress)
{
    Begin(progress, PictureStage::ReadingPicture);
    try {
        picture = LoadPicture(file_name, progress);
    } catch (const PictureError& failure) {
        error = QString::fromUtf8(failure.what());
        return;
    }
    Begin(progress, PictureStage::DrawingCovertImage);
    view = CopyPicture(picture, progress);
    RenderBitPlanes(planes.red, planes.green, planes.blue, planes.colour, view, progress);
    try {
        Begin(progress, PictureStage::LookingForMessage);
        found = SearchForMessage(picture, key, progress);
    } catch (const WorkCancelled&) {
    }
    estimate = EstimateUnlessStopped(picture, progress);
}

} // namespace velmoran
