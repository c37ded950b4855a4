/*
 * Keeps the elements of one type in an order by position and, at the same time, in an index by
 * unique id. Both are views of one Boost multi-index container, so inserting or erasing through
 * the order updates the index too. The list owns its elements: the deleting calls and the
 * destructor free them, while RemoveElementKeepingIt leaves the element to the caller.
 * SetSortKeysFromPositions writes the current order into the elements' sort keys, and
 * SortBySortKey restores an order from them.
 */
#include "QVElementsList.h"

#include "QVElement.h"
#include "QVExperiment.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <wx/log.h>

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace Quorvel {

namespace {

// The id is a copy made on insertion and is the key of the index. Giving a listed element another
// id would leave the index with the old one.
struct Entry {
  Minimal_QVElement* element;
  int id;
  int released;
};

struct ByOrder {};
struct ById {};

namespace bmi = boost::multi_index;
using EntrySet = bmi::multi_index_container<
    Entry, bmi::indexed_by<bmi::random_access<bmi::tag<ByOrder>>,
                           bmi::ordered_unique<bmi::tag<ById>, bmi::member<Entry, int, &Entry::id>>>>;

}  // namespace

class MultiIndexQVElementsContainer {
 public:
  explicit MultiIndexQVElementsContainer(int elementType) : elementType(elementType) {}
  int elementType;
  EntrySet entries;
};

QVElementsList_Concrete::QVElementsList_Concrete(int elementType)
    : m_container(std::make_unique<MultiIndexQVElementsContainer>(elementType)) {}

QVElementsList_Concrete::~QVElementsList_Concrete() { DeleteAllElements(); }

Minimal_QVElement* QVElementsList_Concrete::GetAt(int position) const {
  // There is no range check here, so the position must lie between 0 and GetCount() - 1.
  // GetElementAt checks it first.
  return m_container->entries.get<ByOrder>()[position].element;
}

QVElement* QVElementsList_Concrete::GetElementAt(int position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  // The result is also null for an element that is not a QVElement and has only the minimal
  // interface.
  return dynamic_cast<QVElement*>(GetAt(position));
}

// Position -1, or one at or past the end, appends. If the id is taken, the container refuses the
// entry: the list is unchanged, the error is logged, and the list does not own the element.
void QVElementsList_Concrete::InsertElement(Minimal_QVElement* element, int position) {
  if (!element) return;
  auto& order = m_container->entries.get<ByOrder>();
  const Entry entry{element, element->GetID(), 0};
  const bool inserted = (position == -1 || position >= GetCount())
                            ? order.push_back(entry).second
                            : order.insert(order.begin() + position, entry).second;
  if (!inserted)
    wxLogError("Failed to add type %d element. Element is not added to experiment. Please report this bug to Halvorn Corp.",
               element->GetElementType());
}

// Appends like InsertElement, but answers a taken id with false instead of logging it, and the
// caller then keeps the element. The element must not be null, since its id is read.
bool QVElementsList_Concrete::AppendUnlessIdTaken(Minimal_QVElement* element) {
  return m_container->entries.get<ByOrder>().push_back(Entry{element, element->GetID(), 0}).second;
}

int QVElementsList_Concrete::FindPositionOfElement(const Minimal_QVElement* element) const {
  const auto& order = m_container->entries.get<ByOrder>();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i].element == element) return static_cast<int>(i);
  return -1;
}

int QVElementsList_Concrete::FindPositionOfID(int id) const {
  const auto& order = m_container->entries.get<ByOrder>();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i].id == id) return static_cast<int>(i);
  return -1;
}

Minimal_QVElement* QVElementsList_Concrete::FindElementByID(int id) const {
  const auto& byId = m_container->entries.get<ById>();
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->element;
}

int QVElementsList_Concrete::GetElementType() const { return m_container->elementType; }

// Ownership passes to the caller, who has to delete the element or list it elsewhere. An element
// that is not listed is ignored.
void QVElementsList_Concrete::RemoveElementKeepingIt(const Minimal_QVElement* element) {
  const int position = FindPositionOfElement(element);
  if (position < 0) return;
  auto& order = m_container->entries.get<ByOrder>();
  order.erase(order.begin() + position);
}

int QVElementsList_Concrete::GetCount() const { return static_cast<int>(m_container->entries.size()); }

bool QVElementsList_Concrete::IsEmpty() const { return m_container->entries.empty(); }

void QVElementsList_Concrete::DeleteAllElements() {
  auto& order = m_container->entries.get<ByOrder>();
  auto& byId = m_container->entries.get<ById>();
  // Deleted in list order, each entry released as its element goes; the
  // entries are dropped together at the end, since erasing the front of the
  // order one at a time takes time quadratic in the list's length.
  for (auto it = order.begin(); it != order.end(); ++it) {
    // The pointer is saved because the entry is cleared before the element is deleted. A lookup by
    // id from within the destructor then gives null instead of a half-destroyed element. The id
    // stays in the entry, so the index keeps its order during the loop.
    Minimal_QVElement* element = it->element;
    const auto entry = m_container->entries.project<ById>(it);
    if (!byId.modify(entry, [](Entry& e) {
          e.element = nullptr;
          e.released = 1;
        }))
      wxLogError("Problem with element list of type %d.  Please report this to Halvorn Corp. for assistance.",
                 m_container->elementType);
    delete element;
  }
  order.clear();
}

void QVElementsList_Concrete::ExchangeElements(int first, int second) {
  const int count = GetCount();
  if (first < 0 || second < 0 || first >= count || second >= count) {
    wxLogError("Cannot swap the elements at position %d and %d. Please report this to Halvorn Corp.", first, second);
    return;
  }
  if (first == second) return;
  // Moving entries within the list order leaves their ids untouched, so the
  // id index cannot refuse the swap half-way and leave the list damaged.
  auto& order = m_container->entries.get<ByOrder>();
  const int low = std::min(first, second);
  const int high = std::max(first, second);
  // The higher entry moves in front of the lower one, which pushes the lower to low + 1; the
  // second move then takes that one to high. Swapping 1 and 3 in A B C D gives A D B C, then A D C
  // B.
  order.relocate(order.begin() + low, order.begin() + high);
  order.relocate(order.begin() + high + 1, order.begin() + low + 1);
}

void QVElementsList_Concrete::ExchangeElementsByPointer(const Minimal_QVElement* first,
                                                        const Minimal_QVElement* second) {
  const int a = FindPositionOfElement(first);
  const int b = FindPositionOfElement(second);
  if (a < 0 || b < 0) {
    wxLogError("Unable to swap the requested element pointers.");
    return;
  }
  ExchangeElements(a, b);
}

// Splits a trailing number off the proposed name and counts on from it until a name is free. With
// Trial3 and Trial4 taken, the stem is Trial and the counter starts at 3, so Trial3 and Trial4 are
// tried and Trial5 is returned. A name without digits counts from 1: a taken Block becomes Block1.
wxString QVElementsList_Concrete::MakeUniqueName(const wxString& proposed, const wxString& alsoTaken) const {
  size_t digitsStart = proposed.length();
  while (digitsStart > 0 && wxIsdigit(proposed[digitsStart - 1])) --digitsStart;
  const wxString stem = proposed.Left(digitsStart);
  unsigned long counter = 1;
  // A number too large for unsigned long does not convert, and counting then starts at 1.
  if (digitsStart < proposed.length() && !proposed.Mid(digitsStart).ToULong(&counter)) counter = 1;
  // The name in alsoTaken counts as used even if no listed element has it.
  auto taken = [&](const wxString& name) { return name == alsoTaken || FindByName(name, nullptr) != nullptr; };
  wxString candidate = proposed;
  while (taken(candidate)) candidate = stem + wxString::Format("%lu", counter++);
  return candidate;
}

void QVElementsList_Concrete::DeleteElementAt(int position) {
  if (position < 0 || position >= GetCount()) return;
  auto& order = m_container->entries.get<ByOrder>();
  // The entry outlives its element for a moment. Erasing needs only the position and the stored
  // id, so it does not touch the deleted element.
  delete order[position].element;
  order.erase(order.begin() + position);
}

void QVElementsList_Concrete::DeleteElement(const Minimal_QVElement* element) {
  // An element that is not listed gives position -1, which DeleteElementAt ignores.
  DeleteElementAt(FindPositionOfElement(element));
}

// First asks drop about each element, then takes the chosen entries out together, and deletes the
// elements last. They have left the list before their destructors run, so a lookup from there
// cannot find them. Since drop is called while the entries are walked, it must not change the
// list. Returns the number deleted.
int QVElementsList_Concrete::DeleteElementsWhere(const std::function<bool(Minimal_QVElement&)>& drop) {
  std::vector<Minimal_QVElement*> dropped;
  for (const Entry& entry : m_container->entries.get<ByOrder>())
    if (drop(*entry.element)) dropped.push_back(entry.element);
  if (dropped.empty()) return 0;
  // A set makes the test for each entry a quick lookup, so the removal does not slow down with the
  // number of dropped elements times the list's length.
  const std::unordered_set<const Minimal_QVElement*> gone(dropped.begin(), dropped.end());
  m_container->entries.get<ByOrder>().remove_if([&](const Entry& entry) { return gone.count(entry.element) > 0; });
  for (Minimal_QVElement* element : dropped) delete element;
  return static_cast<int>(dropped.size());
}

void QVElementsList_Concrete::SortBySortKey() {
  // Types with only the minimal interface have no sort key, so their order is left alone.
  if (QVExperiment::ElemTypeOnlyHasNewerMinimalInterface(m_container->elementType)) return;
  auto& order = m_container->entries.get<ByOrder>();
  // References are sorted instead of entries, because rearrange needs each entry of the container
  // exactly once, in the new order. The sort is stable: A with key 2, B with 1 and C with 2 become
  // B, A, C.
  std::vector<std::reference_wrapper<const Entry>> sorted(order.begin(), order.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    const auto* x = dynamic_cast<const QVElement*>(a.element);
    const auto* y = dynamic_cast<const QVElement*>(b.element);
    return x && y && x->GetSortKey() < y->GetSortKey();
  });
  order.rearrange(sorted.begin());
}

void QVElementsList_Concrete::SetSortKeysFromPositions() {
  const auto& order = m_container->entries.get<ByOrder>();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (auto* element = dynamic_cast<QVElement*>(order[i].element)) element->SetSortKey(static_cast<int>(i));
}

int QVElementsList_Concrete::GetHighestID() const {
  const auto& byId = m_container->entries.get<ById>();
  // The index is sorted by id, so its last entry has the highest. An empty list gives -1.
  return byId.empty() ? -1 : byId.rbegin()->id;
}

// The first match in list order wins. Passing an element as except lets its own name be checked
// against the others; null leaves nobody out.
Minimal_QVElement* QVElementsList_Concrete::FindByName(const wxString& name, const Minimal_QVElement* except) const {
  for (const Entry& entry : m_container->entries.get<ByOrder>())
    if (entry.element != except && entry.element->GetName() == name) return entry.element;
  return nullptr;
}

void QVElementsList_Concrete::RefreshChildPointersOfAll() {
  for (const Entry& entry : m_container->entries.get<ByOrder>())
    if (auto* element = dynamic_cast<QVElement*>(entry.element)) element->RefreshChildElementPointers();
}

void QVElementsList_Concrete::SetOwnerOfAll(QVExperiment* owner) {
  for (const Entry& entry : m_container->entries.get<ByOrder>()) entry.element->SetOwner(owner);
}

void QVElementsList_Concrete::ReplaceAllWithCopiesFrom(const QVElementsList_Concrete& other, QVExperiment* target) {
  // This list is emptied before copying starts, so other must be a different list.
  DeleteAllElements();
  m_container->entries.clear();
  for (const Entry& entry : other.m_container->entries.get<ByOrder>())
    InsertElement(entry.element->CloneElementFor_EXPANDED_Experiment(target), -1);
}

}  // namespace Quorvel
