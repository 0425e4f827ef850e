#pragma once

namespace quillet::win32 {

// COM for the main thread in the apartment-threaded mode, from start-up to
// the end of the message loop. Uninitialises only what it initialised.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // False when the thread was already in the other (multithreaded) mode.
    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace quillet::win32
