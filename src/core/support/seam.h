// One way to reach a service that tests replace: code asks T::current(), and
// a test installs a stand-in with T::setCurrent() (nullptr puts the real one
// back). The real one is made on first use; each service's source file says
// which it is, by defining Seam<T>::real().
//
// A service derives from Seam<itself>. The installed pointer is atomic
// because worker threads ask for some services while a test installs them
// before starting the work; the stand-in must outlive every use of it.
#pragma once

#include <atomic>

template<typename T>
class Seam
{
public:
    static T &current()
    {
        T *standIn = installed().load(std::memory_order_acquire);
        return standIn ? *standIn : real();
    }

    // `standIn` is not owned.
    static void setCurrent(T *standIn) { installed().store(standIn, std::memory_order_release); }

private:
    static T &real();
    static std::atomic<T *> &installed()
    {
        static std::atomic<T *> pointer{nullptr};
        return pointer;
    }
};
