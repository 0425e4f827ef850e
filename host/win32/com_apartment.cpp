#include "host/win32/com_apartment.h"

#include <objbase.h>

namespace quillet::win32 {

ComApartment::ComApartment() {
    // S_FALSE (already apartment-threaded) still needs its matching uninitialise;
    // RPC_E_CHANGED_MODE does not.
    initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment() {
    if (initialised_) CoUninitialize();
}

}  // namespace quillet::win32
