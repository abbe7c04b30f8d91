#pragma once
// IUnknown for an object of ours that implements one COM interface: it starts with one
// reference, is deleted at its last Release, and answers QueryInterface for IUnknown and each
// of the interface ids given, all as that one interface.

#include <windows.h>

#include <unknwn.h>

namespace kiravel::win32 {

template <typename Interface, const IID&... kAnswered>
class ComObject : public Interface {
 public:
  virtual ~ComObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || ((iid == kAnswered) || ...)) {
      *object = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 private:
  LONG references_ = 1;
};

}  // namespace kiravel::win32
