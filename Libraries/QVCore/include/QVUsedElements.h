#pragma once
#include <vector>

class QDataStream;
class wxDataInputStream;

namespace Quorvel {

class QVElement;
class QVExperiment;

// The ordered list of elements that one element uses (the blocks of a group,
// the trials of a block, the events of a trial, the tags of a set): ids, each
// with an integer of the owner's, and a cache of pointers resolved from the
// experiment on demand. All linked elements are of the list's element type.
class QVLinkT {
 public:
  QVLinkT(QVExperiment* experiment, int elementType);
  QVLinkT(const QVLinkT& other) = default;
  QVLinkT& operator=(const QVLinkT& other);
  // Not virtual: every element holds lists, and none is deleted through this base.
  ~QVLinkT() = default;

  // With unique ids, refuses an element already linked. Purges unknown ids.
  bool AddElement(QVElement* element, int extra);
  // Appends the other list's links as they are (same element type only).
  void AppendAllFrom(const QVLinkT& other);
  // Becomes a copy of `other` holding only the links that resolve in
  // `other`'s experiment; this list's experiment stays.
  void AssignFrom(const QVLinkT& other);
  bool ContainsElement(const QVElement* element) const;
  bool RemoveElement(const QVElement* element);
  bool RemoveAt(int position);
  void Clear() { m_links.clear(); }

  int GetCount() const { return static_cast<int>(m_links.size()); }
  // Resolves the link when its pointer is not cached; null for an unknown id.
  QVElement* GetElementAt(int position);
  void SetElementAt(int position, QVElement* element) { m_links[position].element = element; }
  int GetIDAt(int position) const { return m_links[position].id; }
  void SetIDAt(int position, int id);
  int GetExtraAt(int position) const { return m_links[position].extra; }
  void SetExtraAt(int position, int extra) { m_links[position].extra = extra; }
  int FindIndexOfID(int id) const;
  int FindIndexOfExtra(int extra) const;
  int CountLinksWithExtra(int extra) const;

  int GetElementType() const { return m_elementType; }
  QVExperiment* GetExperiment() const { return m_experiment; }
  bool IsUniqueIds() const { return m_uniqueIds; }

  // Ids are resolved in `experiment` from now on; cached pointers are dropped.
  void SetExperiment(QVExperiment* experiment);

  void RefreshPointers();
  // Drops links whose id the experiment does not hold, in one pass, with one
  // warning for the list when `report` is true.
  void RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(bool report);

  // The sorts resolve every link afresh first and drop those that no longer
  // resolve; equal keys keep their order.
  void SortByChildNumForRandomization();
  void SortByExtra();
  // Orders the links as the experiment's list of this element type orders
  // its elements.
  void ReorderToMatchExperimentOrder();

  // Stored form: unique flag, element type, count, then id and extra per
  // link. The readers append to the links already present and throw
  // QVException for a count the stream cannot hold or a stream that fails.
  bool ReadFrom(QDataStream& in);
  bool ReadFrom(wxDataInputStream& in);
  bool WriteTo(QDataStream& out) const;

 private:
  struct Link {
    QVElement* element = nullptr;
    int id = 0;
    int extra = 0;
    int sortKey = 0;
  };
  QVElement* Resolve(int id) const;
  void RemoveLink(std::size_t position);
  void ResolveAllAndPurge();
  void SortBySortKey();

  bool m_uniqueIds = true;
  int m_elementType;
  std::vector<Link> m_links;
  QVExperiment* m_experiment;
};

class QVUsedElements : public QVLinkT {
 public:
  using QVLinkT::QVLinkT;
};

}  // namespace Quorvel
