#pragma once
// The stages of long work on a picture, as the status bar names them. Each pass of the work
// has a stage of its own, whose bar starts at nothing and only grows.

#include "work_progress.h"

#include <QString>

namespace velmoran {

enum class PictureStage {
    ReadingPicture,
    DrawingCovertImage,
    LookingForMessage,
    HidingMessage,
    ClearingHiddenBits,
    Saving,
    AnalysingPicture,
};

inline void BeginStage(WorkProgress& progress, PictureStage stage) { progress.BeginStage(static_cast<int>(stage)); }

inline QString PictureStageText(PictureStage stage)
{
    switch (stage) {
    case PictureStage::ReadingPicture:
        return QStringLiteral("Reading picture");
    case PictureStage::DrawingCovertImage:
        return QStringLiteral("Drawing the covert image");
    case PictureStage::LookingForMessage:
        return QStringLiteral("Looking for a hidden message");
    case PictureStage::HidingMessage:
        return QStringLiteral("Hiding the message");
    case PictureStage::ClearingHiddenBits:
        return QStringLiteral("Clearing hidden bits");
    case PictureStage::Saving:
        return QStringLiteral("Saving");
    case PictureStage::AnalysingPicture:
        return QStringLiteral("Analysing the picture");
    }
    return {};
}

} // namespace velmoran
