#include "win32/com/class_factory.h"

#include <new>

#include "win32/com/addin_object.h"
#include "win32/com/com_object.h"
#include "win32/com/module_state.h"

namespace kiravel::win32 {
namespace {

class AddinClassFactory final : public ComObject<IClassFactory, IID_IClassFactory> {
 public:
  AddinClassFactory() { LockModule(); }
  ~AddinClassFactory() override { UnlockModule(); }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IDTExtensibility2* addin = CreateAddinObject();
    if (!addin) return E_OUTOFMEMORY;
    const HRESULT result = addin->QueryInterface(iid, object);
    addin->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      LockModule();
    } else {
      UnlockModule();
    }
    return S_OK;
  }
};

}  // namespace

IClassFactory* CreateAddinClassFactory() { return new (std::nothrow) AddinClassFactory(); }

}  // namespace kiravel::win32
