// The family's global state: the private heap, the class atoms and the arrow bitmaps, made
// by odcStartup and released by odcShutdown.
#include <windows.h>

#include "lib/format/compare_buffer.h"
#include "lib/odc/control_proc.h"
#include "lib/odc/control_style.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/allocation_failure.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/dialog.h"

namespace {

// The family's one state, static and so zero at first. A null heap means "not started":
// odcStartup, odcHeapAlloc and odcHeapFree all test it. An atom of 0 means that its class is not
// registered.
struct FamilyState {
  HANDLE heap;
  uint32_t classAtoms[ClassCount]; // in registration order, zero-extended
  // Kept out of classAtoms and classTable, so odcClassName answers null for the drop list.
  uint32_t dropListAtom;
  ArrowBitmap arrows[2];           // normal, pressed
  OdcHeapUse use;
};

FamilyState family;

// The atom is a pointer into family, so the table can be constant while registration fills in the
// atoms.
struct ClassEntry {
  const char* name;
  uint32_t* atom;
};

// Walked in this order by the registration and by odcClassName; ends with a null name.
const ClassEntry classTable[] = {
    {OdcButtonClass, &family.classAtoms[ClassButton]},
    {OdcLabelClass, &family.classAtoms[ClassLabel]},
    {OdcViewClass, &family.classAtoms[ClassView]},
    {OdcShapeClass, &family.classAtoms[ClassShape]},
    {OdcListClass, &family.classAtoms[ClassList]},
    {OdcComboClass, &family.classAtoms[ClassCombo]},
    {nullptr, nullptr},
};

// CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK. The drop list's style lacks it, so there
// a quick second press arrives as another WM_LBUTTONDOWN.
const UINT ControlClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
const UINT DropListClassStyle = CS_VREDRAW | CS_HREDRAW | CS_PARENTDC | CS_GLOBALCLASS;

// All classes of the table share one description and one window procedure. Only the name changes
// from round to round.
void registerControlClasses(HINSTANCE module) {
  WNDCLASSEXA c = {};
  c.cbSize = sizeof(c);
  c.style = ControlClassStyle;
  c.lpfnWndProc = controlWindowProc;
  c.cbWndExtra = ControlExtraBytes;
  c.hInstance = module;
  c.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  for (const ClassEntry* e = classTable; e->name; ++e) {
    c.lpszClassName = e->name;
    *e->atom = RegisterClassExA(&c); // a failure stores 0 and is not reported
  }
  // Starts from zeros and not from a copy of c, so the drop list has no extra window bytes and no
  // class cursor.
  WNDCLASSEXA d = {};
  d.cbSize = sizeof(d);
  d.style = DropListClassStyle;
  d.lpfnWndProc = dropListWindowProc;
  d.hInstance = module;
  d.lpszClassName = OdcDropListClass;
  family.dropListAtom = RegisterClassExA(&d);
}

// The null module selects the platform's own bitmaps. The size is read once here, because drawing
// needs it for placing and stretching.
bool loadArrow(ArrowBitmap* arrow, WORD id) {
  arrow->bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(id));
  if (!arrow->bitmap) return false;
  countObjectCreated(ObjectBitmap);
  BITMAP info = {};
  GetObjectA(arrow->bitmap, sizeof(info), &info);
  arrow->width = info.bmWidth;
  arrow->height = info.bmHeight;
  return true;
}

// The colour table of the dialogs reaches owner-drawn controls through this.
Status bindingSetFont(HWND window, HFONT font) { return odcSetFont(window, font); }

const OwnerDrawnBinding dialogBinding = {odcClassName, odcSetColors, bindingSetFont};

// Argument and result together, since a guarded body receives a single context pointer.
struct HeapAllocCall {
  uint32_t size;
  void* block;
};

uint32_t heapAllocBody(void* context) {
  HeapAllocCall* call = static_cast<HeapAllocCall*>(context);
  call->block = HeapAlloc(family.heap, HEAP_ZERO_MEMORY, call->size);
  return StatusOk;
}

} // namespace

// Null before odcStartup, when allocationFails says so, or when the heap refuses. The counters
// change only on success. The block is zeroed.
void* odcHeapAlloc(uint32_t size) {
  if (!family.heap || allocationFails()) return nullptr;
  // The heap raises an exception instead of answering null; the guard turns it into null.
  HeapAllocCall call = {size, nullptr};
  if (guardedCall(heapAllocBody, &call) != StatusOk || !call.block) return nullptr;
  ++family.use.blocks;
  // Both here and in odcHeapFree the size comes from the heap itself, so the two amounts cancel
  // and callers need not remember it.
  family.use.bytes += static_cast<int32_t>(HeapSize(family.heap, 0, call.block));
  return call.block;
}

// The size must be read before HeapFree, while the block is still valid. After odcShutdown this
// does nothing, as the blocks went with the heap.
void odcHeapFree(void* block) {
  if (!block || !family.heap) return;
  --family.use.blocks;
  family.use.bytes -= static_cast<int32_t>(HeapSize(family.heap, 0, block));
  HeapFree(family.heap, 0, block);
}

OdcHeapUse odcHeapUse() { return family.use; }

// Calls do not nest: a second one returns 1 at once, and a single odcShutdown ends them all.
uint32_t odcStartup(HINSTANCE module) {
  if (family.heap) return 1;
  family.arrows[0].bitmap = nullptr;
  family.arrows[1].bitmap = nullptr;
  // The maximum of 0 lets the heap grow. The exceptions flag is the reason why odcHeapAlloc goes
  // through guardedCall.
  family.heap = HeapCreate(HEAP_GENERATE_EXCEPTIONS, 4096, 0);
  if (!family.heap) return 0;
  registerControlClasses(module);
  if (!loadArrow(&family.arrows[0], 32752)) return 0; // OBM_DNARROW
  if (!loadArrow(&family.arrows[1], 32742)) return 0; // OBM_DNARROWD
  // Installed last, once the heap and both arrows exist.
  setCompareBufferHeap(odcHeapAlloc, odcHeapFree);
  setOwnerDrawnBinding(&dialogBinding);
  return 1;
}

void odcShutdown() {
  // The hooks are withdrawn before the heap they lead to is destroyed.
  setOwnerDrawnBinding(nullptr);
  setCompareBufferHeap(nullptr, nullptr);
  for (ArrowBitmap& arrow : family.arrows) {
    // Swapping in null first means a second shutdown finds no bitmap, so nothing is deleted or
    // counted twice.
    HBITMAP bitmap = static_cast<HBITMAP>(InterlockedExchangePointer(
        reinterpret_cast<PVOID*>(&arrow.bitmap), nullptr));
    if (bitmap) {
      DeleteObject(bitmap);
      countObjectDeleted(ObjectBitmap);
    }
  }
  HANDLE heap = InterlockedExchangePointer(&family.heap, nullptr);
  // Destroying the heap releases the blocks still in use, so their pointers are dead from here on
  // and the counters are simply set to zero.
  if (heap) HeapDestroy(heap);
  family.use = OdcHeapUse{0, 0};
}

// The pointer is never null, but its bitmap is null until loaded and after odcShutdown, so a
// drawer must test that.
const ArrowBitmap* odcArrowBitmap(uint32_t pressed) { return &family.arrows[pressed ? 1 : 0]; }

namespace {

struct ClassNameCall {
  HWND window;
  const char* name;
};

uint32_t classNameBody(void* context) {
  ClassNameCall* call = static_cast<ClassNameCall*>(context);
  uint32_t atom = GetClassLongA(call->window, GCW_ATOM) & 0xFFFF;
  // Without this test a failed lookup would match a class whose registration failed, since both
  // give 0.
  if (atom == 0) return StatusOk;
  for (const ClassEntry* e = classTable; e->name; ++e) {
    if (*e->atom == atom) {
      call->name = e->name;
      break;
    }
  }
  return StatusOk;
}

} // namespace

// Null for a window of another class, or when the guarded lookup fails. The name is the table's
// own and must not be freed.
const char* odcClassName(HWND window) {
  ClassNameCall call = {window, nullptr};
  return guardedCall(classNameBody, &call) == StatusOk ? call.name : nullptr;
}

// Never reports failure: an atom of 0 or of a foreign class also ends as ClassLabel, so the caller
// must already know that the window is one of the family's.
uint32_t controlClassOf(HWND window) {
  uint32_t atom = GetClassLongA(window, GCW_ATOM) & 0xFFFF;
  // The order of the comparison: view, list, shape, combo, button; anything else is a label.
  static const uint32_t order[] = {ClassView, ClassList, ClassShape, ClassCombo, ClassButton};
  for (uint32_t c : order)
    if (atom != 0 && family.classAtoms[c] == atom) return c;
  return ClassLabel;
}
