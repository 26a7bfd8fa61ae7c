/*
 * Sends each event through one try block, where a caught exception becomes a message and the event
 * is reported as not handled.
 */
#include "velmoran_application.h"

#include "interrupt_cleanup.h"
#include "picture_messages.h"

#include <exception>
#include <new>

namespace velmoran {

VelmoranApplication::VelmoranApplication(int& argc, char** argv) : QApplication(argc, argv) { CleanUpOnInterrupt(); }

bool VelmoranApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, its base class, which would otherwise show what() instead.
        present_error_(activeWindow(), QString::fromUtf8(kNotEnoughMemoryMessage));
    } catch (const std::exception& error) {
        present_error_(activeWindow(), QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace velmoran
