#pragma once
#include <functional>
#include <wx/string.h>

#include <memory>

namespace Quorvel {

class Minimal_QVElement;
class QVElement;
class QVExperiment;
class MultiIndexQVElementsContainer;

// The elements of one kind, in the order the user sees, found by id quickly.
// The list owns its elements.
class QVElementsList {
 public:
  virtual ~QVElementsList() = default;
  // The position must be below the count.
  virtual Minimal_QVElement* GetAt(int position) const = 0;
  // Null when out of range or not a QVElement.
  virtual QVElement* GetElementAt(int position) const = 0;
  // Position -1 appends; an id already in the list is refused and reported.
  virtual void InsertElement(Minimal_QVElement* element, int position) = 0;
  virtual int FindPositionOfElement(const Minimal_QVElement* element) const = 0;
  virtual int FindPositionOfID(int id) const = 0;
  virtual Minimal_QVElement* FindElementByID(int id) const = 0;
  virtual int GetElementType() const = 0;
  // The caller takes the element over.
  virtual void RemoveElementKeepingIt(const Minimal_QVElement* element) = 0;
  virtual int GetCount() const = 0;
  virtual bool IsEmpty() const = 0;
  // Out-of-range positions are reported and change nothing.
  virtual void ExchangeElements(int first, int second) = 0;
  // Reported, changing nothing, when either element is not in the list.
  virtual void ExchangeElementsByPointer(const Minimal_QVElement* first, const Minimal_QVElement* second) = 0;
  // `proposed`, or its stem with the next free number, so that no element of
  // the list and not `alsoTaken` has that name ("Trial 3" -> "Trial 4",
  // "Block" -> "Block1").
  virtual wxString MakeUniqueName(const wxString& proposed, const wxString& alsoTaken) const = 0;
};

class QVElementsList_Concrete : public QVElementsList {
 public:
  explicit QVElementsList_Concrete(int elementType);
  ~QVElementsList_Concrete() override;
  QVElementsList_Concrete(const QVElementsList_Concrete&) = delete;
  QVElementsList_Concrete& operator=(const QVElementsList_Concrete&) = delete;

  Minimal_QVElement* GetAt(int position) const override;
  QVElement* GetElementAt(int position) const override;
  void InsertElement(Minimal_QVElement* element, int position) override;
  int FindPositionOfElement(const Minimal_QVElement* element) const override;
  int FindPositionOfID(int id) const override;
  Minimal_QVElement* FindElementByID(int id) const override;
  int GetElementType() const override;
  void RemoveElementKeepingIt(const Minimal_QVElement* element) override;
  int GetCount() const override;
  bool IsEmpty() const override;
  void ExchangeElements(int first, int second) override;
  void ExchangeElementsByPointer(const Minimal_QVElement* first, const Minimal_QVElement* second) override;
  wxString MakeUniqueName(const wxString& proposed, const wxString& alsoTaken) const override;

  // Appends `element` unless the list holds its id: false then, and the
  // element stays the caller's. One look-up of the id for both.
  bool AppendUnlessIdTaken(Minimal_QVElement* element);
  void DeleteAllElements();
  void DeleteElementAt(int position);
  // Nothing when the element is not in the list.
  void DeleteElement(const Minimal_QVElement* element);
  // Deletes, in one pass, the elements for which `drop` holds; `drop` sees
  // each element once, in order. The number deleted.
  int DeleteElementsWhere(const std::function<bool(Minimal_QVElement&)>& drop);
  // Stable: elements with equal keys keep their order. Lists of kinds with
  // only the minimal interface are left as they are.
  void SortBySortKey();
  void SetSortKeysFromPositions();
  // The highest id in the list, -1 when empty.
  int GetHighestID() const;
  // The first element other than `except` with exactly that name, or null.
  Minimal_QVElement* FindByName(const wxString& name, const Minimal_QVElement* except) const;
  void RefreshChildPointersOfAll();
  void SetOwnerOfAll(QVExperiment* owner);
  // Empties this list, then appends a copy for `target` of each element of
  // `other`, in order, with the same ids.
  void ReplaceAllWithCopiesFrom(const QVElementsList_Concrete& other, QVExperiment* target);

 private:
  std::unique_ptr<MultiIndexQVElementsContainer> m_container;
};

}  // namespace Quorvel
