#pragma once
#include "QVElement.h"

#include <wx/arrstr.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

class wxStringTokenizer;

namespace Quorvel {

class Interface_ProgressReport;

// One item of a stimulus list as the editors show it.
struct PublicDataSummaryForListItem {
  int itemId = 0;
  wxString label;
  wxString text;
  std::int64_t duplicateCount = 0;  // other items of the list with the same file or text
  wxString folder;                  // the folder of the item's file, empty for text items
  wxString filePath;
};

// One sublist: the share of the list's items it takes, the tag its items get
// (0 for none) and the number of items the list gives it.
struct GuiInfoForSublist {
  double share = 0;
  std::uint32_t tagId = 0;
  std::uint32_t itemCount = 0;
  std::uint64_t opaque = 0;
  wxString name;
  wxString Name() const { return name; }
};

// What the engine and the editors ask of any stimulus list.
class Interface_StimList {
 public:
  virtual ~Interface_StimList() = default;
  // The list plug-in that presents the items (the list's kind).
  virtual int GetFilePlugInID() const = 0;
  virtual int GetCountOfValues() const = 0;
};

// The items of picture, audio and movie lists are files.
class FileStimlistItem {
 public:
  // The file-name extensions (lower case, without the dot) a list of that
  // kind takes; none for lists of text.
  static const std::vector<wxString>& GetFileExtensionsOfListKind(int listKind);
  // The files under `folder` that a list of that kind takes: a folder's files
  // in name order (byte-wise), then each subfolder in name order, depth
  // first. Hidden entries and linked folders are skipped.
  static wxArrayString GetFileNamesTraversingDirectory(const wxString& folder, int listKind);
  // False when the file cannot be read, or is not a file a list of that kind
  // takes (for pictures: its content is not of a known picture format).
  static bool IsLoadableByListKind(const wxString& path, int listKind);
  // True when at least one of the files is not loadable.
  static bool DetectedLoadabilityProblemInListOfFiles(const wxArrayString& paths, int listKind);
};

// A stimulus list: the items that list events present, of one kind, with
// their tags, and its division into sublists.
class QVStimList : public QVElement, public Interface_StimList {
 public:
  // What the items are.
  enum ListItemType { ListItemType_Files = 2001, ListItemType_Text = 2002 };
  // How a run picks among the sublists.
  enum SublistRandomizationType { SublistRandomization_PerExperiment = 0, SublistRandomization_PerGroup = 1 };

  // A snapshot of every item (texts, files, tags, sublist membership).
  class OpaqueSafeCopyAllItems;

  explicit QVStimList(QVExperiment* experiment, int listKind = 0);
  QVStimList(const QVStimList& other, QVExperiment* experiment);
  ~QVStimList() override;

  int GetElementType() const override { return QVElementType_StimList; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  // Lists that follow this one take its new sublists.
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  // The list plug-ins that present lists: audio, digital output, movie,
  // picture, self-paced reading or RSVP, and text.
  static const std::vector<int>& KnownListKinds();
  // True when a loaded event plug-in, or one of the known list plug-ins,
  // presents this list's kind.
  bool HasValidPluginID() const;

  int GetFilePlugInID() const override { return m_listKind; }
  void SetFilePlugInID(int listKind) { m_listKind = listKind; }
  int GetCountOfValues() const override { return static_cast<int>(m_items.size()); }

  // Empties the list and makes its items of that type (ListItemType).
  // Throws QVException for another type.
  void CreateNewListInternally(int itemType);
  int GetListItemType() const { return m_itemType; }

  // Append an item; each answers the item's id, never used before in the list.
  int AddTextItem(const wxString& text);
  int AddFileItem(const wxString& path);
  // False for a position out of range.
  bool ChangeTextItemAtPosition(std::size_t position, const wxString& text);
  bool RemoveAndDestroyItemAtPosition(std::size_t position);
  void RemoveAndDestroyAllItems();
  bool SwapItems(std::size_t first, std::size_t second);

  // The items become one text item per token, in order. Items whose text
  // survives, or that were edited in place, keep their id, tags and sublist.
  // An item that a reconciliation drops is kept aside: a later text that
  // holds its text again takes it back, so that a line cut and pasted
  // elsewhere in two steps stays the same item.
  void ReconcileItemsAgainstTokenSequence(wxStringTokenizer& tokens);
  // The same with the texts already cut apart.
  void ReconcileItemsAgainstTexts(const std::vector<std::wstring_view>& texts);
  // Ends an editing of the items: what reconciliations dropped is forgotten,
  // and the sublist that each item is in becomes the one it keeps.
  void SettleItemEdits();

  boost::shared_ptr<OpaqueSafeCopyAllItems> GetOpaqueCheckpointForPossibleLaterRestoration() const;
  void RestoreListContentToPriorCheckpoint(const OpaqueSafeCopyAllItems& checkpoint);

  // Positions in `paths` of the files that the list holds already.
  std::set<std::size_t> WhichIndicesInTheGivenArrayDuplicateCurrentListContent(const wxArrayString& paths) const;
  // Brings every item's duplicate count up to date, reporting progress over
  // the items to `progress` when given.
  void RecalculateDuplicationCountsOnEachItem(Interface_ProgressReport* progress);

  // One summary per item, in list order, into `summaries` (emptied first).
  void GuiHelper_GetAllListItems(std::vector<PublicDataSummaryForListItem>& summaries) const;
  // The items' ids, in list order.
  std::vector<int> ItemIdsInOrder() const;

  // Where the item is looked for first, by callers that show the items in
  // list order: found there at once, else searched for.
  static constexpr std::size_t kAnyPosition = static_cast<std::size_t>(-1);

  // The item's tags (type 12), after dropping the tags whose set is gone, a
  // tag given twice and a second tag of one set. Empty for an unknown item.
  QVUsedElements GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(int itemId,
                                                                          std::size_t likelyPosition = kAnyPosition);
  // The item carries the tag afterwards, in place of another tag of its set.
  // False for an unknown item or something that is not a tag.
  bool TagListItemWithThisTag(int itemId, QVElement* tag, std::size_t likelyPosition = kAnyPosition);

  // Sublists, in order, with the item counts the list gives them.
  std::vector<GuiInfoForSublist> GetAllSublists() const;
  // False, changing nothing, while the list follows another list.
  bool RemoveAllSublists();
  void CreateSublist(const wxString& name, double share);
  // Replaces that sublist's name, share and tag; false for an unknown index.
  bool SetSublistInfoForIndex(unsigned index, const wxString& name, const GuiInfoForSublist& info);
  int GetSublistRandomizationType() const { return m_sublistRandomization; }
  void SetSublistRandomizationType(int type) { m_sublistRandomization = type; }
  // The sublist of an item; -1 for an item in none.
  int GetSublistIndexOfItem(int itemId) const;
  // The sum of the sublists' item counts.
  unsigned NumOfListItemsUsedBySublists() const;
  // False when the shares add up to more than the whole list; each share may
  // be rounded to a hundredth of a percent, so equal shares always fit.
  bool SublistSizesAreOk_FinalCountWins() const;

  // The list whose sublists this one follows; 0 for none.
  unsigned GetSyncSenseiID() const { return m_syncSenseiId; }
  // Follows `sensei`: takes its sublists (shares and membership; names and
  // tags too when the number of sublists changes). Refused when `sensei` is
  // this list, has no sublists, follows a list itself or holds another
  // number of items. Null stops following, keeping the sublists.
  bool SyncSublistsToGivenStimList(const QVStimList* sensei);
  // A list that follows another takes its sublists again, or stops following
  // when that list is gone or no longer qualifies.
  void ClearSublistLinksAndResyncIfNeeded();

  bool IsUsing(const Minimal_QVElement* other) const override;
  // Also drops a tag from the items and sublists that carry it.
  void RemoveUsesOf(const Minimal_QVElement* other) override;
  bool DropUnresolvedReferences(ReferenceResolution& resolution) override;

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  struct Item {
    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    // wxString has no move of its own: a moved item swaps its strings.
    Item(Item&& other) noexcept { *this = std::move(other); }
    Item& operator=(Item&& other) noexcept {
      id = other.id;
      text.swap(other.text);
      filePath.swap(other.filePath);
      tagIds.swap(other.tagIds);
      sublist = other.sublist;
      keptSublist = other.keptSublist;
      duplicateCount = other.duplicateCount;
      return *this;
    }

    int id = 0;
    wxString text;
    wxString filePath;
    std::vector<int> tagIds;
    int sublist = -1;
    // The sublist the item goes back to when the list has room for it
    // again: editing the text may shrink its sublist for a while.
    int keptSublist = -1;
    std::int64_t duplicateCount = 0;
  };
  struct Sublist {
    wxString name;
    double share = 0;
    std::uint32_t tagId = 0;
  };

  // Throws QVException when the ids are used up rather than wrap.
  int TakeNewItemId();
  Item* FindItem(int itemId, std::size_t likelyPosition);
  wxString LabelOf(const Item& item) const;
  // The number of items each sublist takes.
  std::vector<unsigned> SublistCounts() const;
  // Items are in their kept sublist while it has room; the others fill the
  // rest, in list order.
  void PlaceItemsInSublists();
  // The same, then every item keeps the sublist it is in.
  void ResyncSublistMembership();
  bool CanFollow(const QVStimList& sensei) const;
  void CopySublistsFrom(const QVStimList& sensei);

  int m_listKind;
  int m_itemType;
  int m_nextItemId = 1;
  std::vector<Item> m_items;
  // Items that reconciliations dropped since the items were last settled.
  std::vector<Item> m_droppedItems;
  std::vector<Sublist> m_sublists;
  int m_sublistRandomization = SublistRandomization_PerExperiment;
  unsigned m_syncSenseiId = 0;
};

}  // namespace Quorvel
