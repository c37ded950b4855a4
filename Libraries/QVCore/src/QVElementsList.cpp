#include "QVElementsList.h"

#include "QVElement.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <wx/log.h>

namespace Quorvel {

namespace {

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
  return m_container->entries.get<ByOrder>()[position].element;
}

QVElement* QVElementsList_Concrete::GetElementAt(int position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return dynamic_cast<QVElement*>(GetAt(position));
}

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
  while (!order.empty()) {
    const auto first = order.begin();
    delete first->element;
    const auto entry = m_container->entries.project<ById>(first);
    if (!byId.modify(entry, [](Entry& e) {
          e.element = nullptr;
          e.released = 1;
        }))
      wxLogError("Problem with element list of type %d.  Please report this to Halvorn Corp. for assistance.",
                 m_container->elementType);
    order.erase(order.begin());
  }
}

int QVElementsList_Concrete::GetHighestID() const {
  const auto& byId = m_container->entries.get<ById>();
  return byId.empty() ? -1 : byId.rbegin()->id;
}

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
  DeleteAllElements();
  m_container->entries.clear();
  for (const Entry& entry : other.m_container->entries.get<ByOrder>())
    InsertElement(entry.element->CloneElementFor_EXPANDED_Experiment(target), -1);
}

}  // namespace Quorvel
