#pragma once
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

  void DeleteAllElements();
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
