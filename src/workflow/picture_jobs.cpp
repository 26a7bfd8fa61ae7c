/*
 * Runs the window's long tasks on a picture, each beginning its stage and passing the progress on
 * to the functions that do the work. A job struct is filled in, run once and then read for its
 * results. The hiding job hides, estimates and draws in that order, and each later step works on
 * the picture the first one produced.
 */
#include "picture_jobs.h"

#include "encrypted_message.h"
#include "picture_detectability.h"
#include "picture_stage.h"

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"
#include "picture_bands.h"
#include "picture_error.h"
#include "picture_files.h"
#include "secure_wipe.h"

#include <utility>

namespace velmoran {

MessageHidingJob::~MessageHidingJob() { SecureWipe(key.data(), key.size()); }

void MessageHidingJob::TakeMessage(SecretString text, bool encrypted)
{
    // Must come before Run, which passes kind and message on together. An encrypted text is stored
    // as its decoded bytes, so the two have to change as a pair.
    kind = encrypted ? MessageKind::Encrypted : MessageKind::Plaintext;
    message = encrypted ? DecodeEncryptedMessage(text.View()).bytes : std::move(text);
}

void MessageHidingJob::Run(WorkProgress& progress)
{
    BeginStage(progress, PictureStage::HidingMessage);
    // The exchange leaves the job with a null picture, so a second Run would have nothing to hide
    // in.
    outcome = HideMessage(std::exchange(picture, QImage()), message.View(), kind, method, change, key,
                          decimal_separator, progress);
    if (!outcome.picture)
        return;
    // A stop here comes back as an empty estimate, so outcome survives; a stop inside HideMessage
    // is not caught and leaves Run.
    estimate = EstimateUnlessStopped(*outcome.picture, progress);
    // A stop asked for during the estimate still keeps the message: the view is left undrawn.
    if (!planes || progress.Cancelled())
        return;
    if (before_drawing)
        before_drawing(*outcome.picture, progress);
    // Once the picture shown has given way, the message is in for good; a stop would leave the
    // window without a view, so the view is drawn whole.
    BeginStage(progress, PictureStage::DrawingCovertImage);
    // Cancelling the caller's progress does not reach this separate one, and what the drawing
    // counts does not move the caller's bar.
    WorkProgress unstoppable;
    view = BitPlaneView(planes->red, planes->green, planes->blue, planes->colour, *outcome.picture, unstoppable);
}

MessageSearchJob::~MessageSearchJob()
{
    SecureWipe(key.data(), key.size());
    if (found)
        SecureWipe(found->message.bytes.data(), found->message.bytes.size());
}

void MessageSearchJob::Run(WorkProgress& progress)
{
    BeginStage(progress, PictureStage::LookingForMessage);
    found = SearchForMessage(picture, key, progress);
}

QImage DrawnBitPlaneView(const QImage& picture, BitPlaneChoice planes, WorkProgress& progress, QImage spare)
{
    BeginStage(progress, PictureStage::DrawingCovertImage);
    return BitPlaneView(planes.red, planes.green, planes.blue, planes.colour, picture, progress, std::move(spare));
}

void ClearHiddenBits(QImage& picture, HiddenBitClearing clearing, WorkProgress& progress)
{
    if (clearing == HiddenBitClearing::ToZero) {
        ZeroHiddenBits(picture, progress);
        return;
    }
    ClockSeededDraw draw;
    RandomizeHiddenBits(picture, draw, progress);
}

QImage ClearedHiddenBits(const QImage& picture, HiddenBitClearing clearing, WorkProgress& progress)
{
    BeginStage(progress, PictureStage::ClearingHiddenBits);
    // Zeroing has a function that returns a new picture, while random clearing changes pixels in
    // place and so needs the copy first. Copying and clearing both count under the one stage begun
    // above.
    if (clearing == HiddenBitClearing::ToZero)
        return ZeroedHiddenBits(picture, progress);
    QImage copy = CopyPicture(picture, progress);
    ClearHiddenBits(copy, clearing, progress);
    return copy;
}

std::string SavePictureAs(const QImage& picture, const QString& file_name, WorkProgress& progress)
{
    BeginStage(progress, PictureStage::Saving);
    // Only a PictureError becomes the returned text; a cancellation goes on to the caller, so an
    // empty string means the picture was written.
    try {
        SavePicture(picture, file_name, progress);
    } catch (const PictureError& failure) {
        return failure.what();
    }
    return {};
}

} // namespace velmoran
