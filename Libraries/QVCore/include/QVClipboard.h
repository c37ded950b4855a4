#pragma once
// The application's element clipboard: copies of elements that can be pasted
// as new elements into any experiment.
#include <memory>
#include <vector>

namespace Quorvel {

class Minimal_QVElement;
class QVExperiment;

class QVClipboard {
 public:
  static QVClipboard& GetRef();

  void Clear() { m_copies.clear(); }
  // Keeps a copy of the element; refused (false) for none, or for an element
  // of another kind than those already held.
  bool TryToAdd(const Minimal_QVElement* element);
  bool IsPasteEnabledForType(int elementType) const;
  // Fresh copies for `target`, each with a new id of that experiment, owned
  // by the caller until inserted into one of its lists.
  std::vector<Minimal_QVElement*> GetNewInstances(QVExperiment* target) const;
  int GetCount() const { return static_cast<int>(m_copies.size()); }

 private:
  std::vector<std::unique_ptr<Minimal_QVElement>> m_copies;
};

}  // namespace Quorvel
