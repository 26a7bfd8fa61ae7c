#pragma once
// The bit-plane view: every pixel replaced by a colour that shows only the lowest bits of its
// red, green and blue values.

#include <QImage>

#include "work_progress.h"

namespace velmoran {

// Replaces every pixel of a Pixel32 image by its entry of the eight-colour palette: with
// `colour`, a set red bit gives red 255, a set green bit green 255 and a set blue bit blue 255;
// without it, a grey of 32 x (2 r + 4 g + b). Planes whose flag is off count as 0.
//
// The view is an opaque picture: an ARGB32 image becomes RGB32 and every fourth byte is 0xFF,
// which Qt reads as "no alpha". A fourth byte of 0 would make a view of a picture with alpha
// fully transparent, so it would show nothing at all. Red, green and blue are the exact
// palette values, and they are what a PNG or BMP save keeps.
//
// Any image not in a Pixel32 form is left unchanged.
void RenderBitPlanes(bool red, bool green, bool blue, bool colour, QImage& image);
// The same, counting rows into `progress`; throws WorkCancelled, with the image part rendered,
// when it is cancelled.
void RenderBitPlanes(bool red, bool green, bool blue, bool colour, QImage& image, WorkProgress& progress);

// The view of a picture left as it is: the same as rendering a copy of it (picture.copy(), with
// its metadata), made in one pass that reads the picture and writes the view. Counts rows into
// `progress` and throws WorkCancelled when it is cancelled; a picture not in a Pixel32 form
// gives its copy. The view is drawn into the memory of `spare`, a view no longer wanted, when it
// is an RGB32 image of the picture's size without text that nothing else shares; else `spare`
// goes before the view is made. Fresh memory arrives as pages the system must clear and map one
// by one, which takes longer than drawing the view into them.
QImage BitPlaneView(bool red, bool green, bool blue, bool colour, const QImage& picture, WorkProgress& progress,
                    QImage spare = QImage());

} // namespace velmoran
