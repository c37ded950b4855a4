/*
 * Implements a stimulus list: text or file items with ids, tags and sublists, where a sublist is a
 * share of the items. Adding, removing or reconciling items ends with a new placement in sublists,
 * either provisional (PlaceItemsInSublists) or settled (ResyncSublistMembership). While text is
 * edited, removed items wait in m_droppedItems so that text typed again gets its old item back,
 * until SettleItemEdits ends this. A list can follow the sublists of another one, its sensei,
 * which refreshes its followers when an editor updates it. Static helpers find stimulus files and
 * check them.
 */
#include "QVStimList.h"

#include "QVExperiment.h"
#include "QVProgressReport.h"
#include "QVTagSet.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"
#include "QVPlugIn.h"

#include <QDataStream>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace Quorvel {

namespace {

// A kind that isn't named here counts as a file list, both for new lists and when one is read.
bool IsTextKind(int listKind) { return listKind == 330 || listKind == 340 || listKind == 341 || listKind == 1000; }

// The view points into the string's own buffer, so it must not be used after the string is changed
// or destroyed.
std::wstring_view TextView(const wxString& text) { return std::wstring_view(text.wc_str(), text.length()); }

// Relative paths, dots and a leading tilde are resolved, so different spellings of one file
// compare equal. Case is left alone and links aren't followed, so paths that differ in those ways
// stay different.
std::wstring NormalisedPathKey(const wxString& filePath) {
  wxFileName name(filePath);
  name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
  return name.GetFullPath().ToStdWstring();
}

// Two items are the same stimulus when they name the same file, or, for
// text items, hold the same text.
std::wstring DuplicateKey(const wxString& text, const wxString& filePath) {
  // The leading letter keeps files and texts apart: a text item that happens to hold a path
  // doesn't equal the file item with that path.
  if (!filePath.empty()) return L'F' + NormalisedPathKey(filePath);
  std::wstring key;
  key.reserve(text.length() + 1);
  key += L'T';
  key += TextView(text);
  return key;
}

// Compares the first bytes of a file with the signatures of the picture formats. A signature has
// to fit in full, so a file of one byte matches none. For the TIFF entries the usual length would
// stop at the zero byte and compare only three or two characters.
bool HasPictureSignature(const std::string& head) {
  static const char* const signatures[] = {"\x89PNG\r\n\x1a\n", "\xFF\xD8\xFF", "GIF87a", "GIF89a", "BM",
                                           "II*\x00", "MM\x00*"};
  for (const char* signature : signatures) {
    // The TIFF signatures hold a zero byte: compare four bytes for them.
    const std::size_t length = signature[0] == 'I' || signature[0] == 'M' ? 4 : std::char_traits<char>::length(signature);
    if (head.size() >= length && head.compare(0, length, signature, length) == 0) return true;
  }
  return false;
}

}  // namespace

// FileStimlistItem

const std::vector<wxString>& FileStimlistItem::GetFileExtensionsOfListKind(int listKind) {
  // Extensions are kept in lower case and without the dot, the form that TakesExtension compares
  // with.
  static const std::vector<wxString> pictures{"png", "jpg", "jpeg", "bmp", "gif", "tif", "tiff"};
  static const std::vector<wxString> audio{"wav", "mp3", "ogg", "flac", "aif", "aiff", "m4a"};
  static const std::vector<wxString> movies{"mp4", "avi", "mov", "mkv", "wmv", "mpg", "mpeg", "m4v", "webm"};
  static const std::vector<wxString> none;
  switch (listKind) {
    case 300: return pictures;
    case 311: return audio;
    case 320: return movies;
    default: return none;
  }
}

namespace {

// The file system's extension includes the dot, which Mid(1) removes: "Cat.PNG" gives ".PNG", then
// ".png", then "png". A name without an extension is refused before that step.
bool TakesExtension(const std::filesystem::path& path, int listKind) {
  const std::vector<wxString>& extensions = FileStimlistItem::GetFileExtensionsOfListKind(listKind);
  const wxString extension = wxString::FromUTF8(path.extension().u8string()).Lower();
  return !extension.empty() && std::find(extensions.begin(), extensions.end(), extension.Mid(1)) != extensions.end();
}

// Adds a folder's own files first and then those of its subfolders, each group sorted. Without the
// sorting the order would depend on the file system.
void CollectFiles(const std::filesystem::path& folder, int listKind, wxArrayString& found) {
  std::vector<std::filesystem::path> files, folders;
  std::error_code error;
  // Both calls report failure through the error code instead of throwing. A folder that can't be
  // read adds nothing, and an error partway keeps the entries found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& entry = it->path();
    // Names with a leading dot are skipped for folders too, so nothing inside such a folder is
    // found either.
    if (entry.filename().u8string().rfind(".", 0) == 0) continue;
    std::error_code kindError;
    if (it->is_symlink(kindError) && it->is_directory(kindError)) continue;  // no loops through links
    if (it->is_directory(kindError))
      folders.push_back(entry);
    else if (it->is_regular_file(kindError) && TakesExtension(entry, listKind))
      files.push_back(entry);
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const std::filesystem::path& file : files) found.Add(wxString::FromUTF8(file.u8string()));
  for (const std::filesystem::path& sub : folders) CollectFiles(sub, listKind, found);
}

}  // namespace

wxArrayString FileStimlistItem::GetFileNamesTraversingDirectory(const wxString& folder, int listKind) {
  wxArrayString found;
  // A kind without extensions can't match a file, so the folder tree isn't walked at all.
  if (GetFileExtensionsOfListKind(listKind).empty()) return found;
  CollectFiles(std::filesystem::u8path(folder.utf8_string()), listKind, found);
  return found;
}

// Checks that the path is a regular file with a fitting extension and at least one readable byte.
// Only pictures (kind 300) are also checked by content; audio and movie files are not opened any
// deeper.
bool FileStimlistItem::IsLoadableByListKind(const wxString& path, int listKind) {
  const std::filesystem::path file = std::filesystem::u8path(path.utf8_string());
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error) || !TakesExtension(file, listKind)) return false;
  std::ifstream in(file, std::ios::binary);
  std::string head(8, '\0');
  in.read(&head[0], static_cast<std::streamsize>(head.size()));
  // A file shorter than eight bytes makes the read fail, yet gcount still tells how many arrived.
  // Cutting to that length keeps the zero padding out of the comparison.
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  if (head.empty()) return false;
  return listKind != 300 || HasPictureSignature(head);
}

// Stops at the first bad path; an empty array has no problem.
bool FileStimlistItem::DetectedLoadabilityProblemInListOfFiles(const wxArrayString& paths, int listKind) {
  for (const wxString& path : paths)
    if (!IsLoadableByListKind(path, listKind)) return true;
  return false;
}

// QVStimList

class QVStimList::OpaqueSafeCopyAllItems {
 public:
  // Copies both vectors in full, so later changes to the list don't reach the checkpoint.
  OpaqueSafeCopyAllItems(const std::vector<Item>& items, const std::vector<Item>& droppedItems)
      : m_items(items), m_droppedItems(droppedItems) {}
  std::vector<Item> m_items;
  std::vector<Item> m_droppedItems;
};

QVStimList::QVStimList(QVExperiment* experiment, int listKind)
    : QVElement(experiment, QVElementType_StimList),
      m_listKind(listKind),
      m_itemType(IsTextKind(listKind) ? ListItemType_Text : ListItemType_Files) {}

// Item ids stay the same in the copy, along with the counter for the next one. Dropped items are
// not taken along, so the copy starts with none to bring back.
QVStimList::QVStimList(const QVStimList& other, QVExperiment* experiment)
    : QVElement(other, experiment),
      m_listKind(other.m_listKind),
      m_itemType(other.m_itemType),
      m_nextItemId(other.m_nextItemId),
      m_items(other.m_items),
      m_sublists(other.m_sublists),
      m_sublistRandomization(other.m_sublistRandomization),
      m_syncSenseiId(other.m_syncSenseiId) {}

QVStimList::~QVStimList() = default;

Minimal_QVElement* QVStimList::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVStimList(*this, target);
}

void QVStimList::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const auto* copy = dynamic_cast<const QVStimList*>(editedCopy);
  if (!copy)
    throw QuorvelSDK::QVException(
        wxString::Format("An edited copy of another kind cannot update the stimulus list \"%s\".", GetName()));
  TakeOverElementState(*copy);
  m_listKind = copy->m_listKind;
  m_itemType = copy->m_itemType;
  // The higher counter wins, so that an id handed out by either list isn't given to another item:
  // with 12 here and 9 in the copy, the next item gets 12.
  m_nextItemId = std::max(m_nextItemId, copy->m_nextItemId);
  m_items = copy->m_items;
  m_sublists = copy->m_sublists;
  m_sublistRandomization = copy->m_sublistRandomization;
  m_syncSenseiId = copy->m_syncSenseiId;
  // Followers hold copies of this list's sublists and memberships by position, so they have to be
  // refreshed now. A follower that no longer fits, for example because the item counts differ,
  // loses its link instead.
  if (QVExperiment* experiment = GetOwnerExperiment())
    for (Minimal_QVElement* element : experiment->GetReadOnlyElementsOfType(QVElementType_StimList)) {
      auto* follower = dynamic_cast<QVStimList*>(element);
      if (follower && follower != this && follower->m_syncSenseiId == static_cast<unsigned>(GetID()))
        follower->ClearSublistLinksAndResyncIfNeeded();
    }
}

const std::vector<int>& QVStimList::KnownListKinds() {
  static const std::vector<int> kinds{311, 1000, 320, 300, 340, 341, 330};
  return kinds;
}

// An event plug-in with this id is enough. Failing that, the known kinds are accepted, so a list
// stays valid even when its plug-in isn't loaded.
bool QVStimList::HasValidPluginID() const {
  const QVPlugIn* plugIn = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(m_listKind);
  if (plugIn && plugIn->GetPlugInKind() == PLUGIN_KIND_EVENT) return true;
  const std::vector<int>& kinds = KnownListKinds();
  return std::find(kinds.begin(), kinds.end(), m_listKind) != kinds.end();
}

// The type is checked before the items go, so a refused type leaves the list intact. The id
// counter isn't reset, and later items don't reuse the ids of those removed.
void QVStimList::CreateNewListInternally(int itemType) {
  if (itemType != ListItemType_Files && itemType != ListItemType_Text)
    throw QuorvelSDK::QVException(wxString::Format("A stimulus list cannot hold items of type %d.", itemType));
  RemoveAndDestroyAllItems();
  m_itemType = itemType;
}

// The id is taken before the item is added, so running out of ids throws with the list unchanged.
// Duplicate counts are not updated here; RecalculateDuplicationCountsOnEachItem does that.
int QVStimList::AddTextItem(const wxString& text) {
  Item item;
  item.id = TakeNewItemId();
  item.text = text;
  m_items.push_back(item);
  ResyncSublistMembership();
  return item.id;
}

int QVStimList::AddFileItem(const wxString& path) {
  Item item;
  item.id = TakeNewItemId();
  item.filePath = path;
  m_items.push_back(item);
  ResyncSublistMembership();
  return item.id;
}

// The item keeps its id, tags and sublist; only the text changes.
bool QVStimList::ChangeTextItemAtPosition(std::size_t position, const wxString& text) {
  if (position >= m_items.size()) return false;
  m_items[position].text = text;
  return true;
}

bool QVStimList::RemoveAndDestroyItemAtPosition(std::size_t position) {
  if (position >= m_items.size()) return false;
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
  ResyncSublistMembership();
  return true;
}

void QVStimList::RemoveAndDestroyAllItems() { m_items.clear(); }

// Whole items trade places, including their sublist numbers, so membership goes with the item and
// not with the position.
bool QVStimList::SwapItems(std::size_t first, std::size_t second) {
  if (first >= m_items.size() || second >= m_items.size()) return false;
  std::swap(m_items[first], m_items[second]);
  return true;
}

void QVStimList::ReconcileItemsAgainstTokenSequence(wxStringTokenizer& tokenizer) {
  std::vector<wxString> tokens;
  while (tokenizer.HasMoreTokens()) tokens.push_back(tokenizer.GetNextToken());
  // These views point into the token strings, so the token vector must be complete before the
  // first view is made and must outlive the call below.
  std::vector<std::wstring_view> texts;
  texts.reserve(tokens.size());
  for (const wxString& token : tokens) texts.push_back(TextView(token));
  ReconcileItemsAgainstTexts(texts);
}

// Makes the list hold exactly one item per text, in order, while items keep their ids and tags
// where they can. It first fills source with the item each text takes, then moves the items. With
// A B C D and the texts A X C D, A is the unchanged start and C D the unchanged end; X takes the
// place of B and keeps B's id.
void QVStimList::ReconcileItemsAgainstTexts(const std::vector<std::wstring_view>& texts) {
  // Unchanged items at both ends keep their place.
  const std::size_t oldCount = m_items.size(), newCount = texts.size();
  std::size_t prefix = 0;
  while (prefix < oldCount && prefix < newCount && TextView(m_items[prefix].text) == texts[prefix]) ++prefix;
  // Both limits leave out the prefix, so an item can't count at both ends: A A against a single A
  // gives a prefix of one and a suffix of zero.
  std::size_t suffix = 0;
  while (suffix < oldCount - prefix && suffix < newCount - prefix &&
         TextView(m_items[oldCount - 1 - suffix].text) == texts[newCount - 1 - suffix])
    ++suffix;

  // In between, a text takes an item that holds it (the first such item for
  // the first such text), else a dropped item that held it. The rest pair
  // up in order, so that an item edited in place stays the same item: first
  // within the stretch between the same two kept items, then anywhere.
  // Sources from oldCount on are dropped items.
  const std::size_t oldEnd = oldCount - suffix, newEnd = newCount - suffix;
  // The largest value can't be a position. It is also not below oldCount, so one comparison tells
  // a kept list item from a dropped one and from none.
  constexpr std::size_t kNewItem = static_cast<std::size_t>(-1);
  std::vector<std::size_t> source(newCount, kNewItem);
  for (std::size_t i = 0; i < prefix; ++i) source[i] = i;
  for (std::size_t i = 0; i < suffix; ++i) source[newCount - 1 - i] = oldCount - 1 - i;
  struct Holders {
    std::vector<std::size_t> positions;  // ascending
    std::size_t next = 0;
  };
  using HoldersByText = std::unordered_map<std::wstring_view, Holders>;
  // Hands out the holders of a text from first to last, each once, so repeated texts pair up with
  // repeated items in order. Moving the index forward avoids searching or erasing.
  const auto takeHolder = [](HoldersByText& byText, std::wstring_view text) {
    const auto found = byText.find(text);
    if (found == byText.end() || found->second.next == found->second.positions.size()) return kNewItem;
    return found->second.positions[found->second.next++];
  };
  // The keys are views into the texts of m_items, so the lookups must be finished before the items
  // are moved further down.
  HoldersByText byText;
  for (std::size_t i = prefix; i < oldEnd; ++i) byText[TextView(m_items[i].text)].positions.push_back(i);
  std::vector<bool> taken(oldCount, false);
  std::size_t unmatched = 0;
  for (std::size_t t = prefix; t < newEnd; ++t) {
    source[t] = takeHolder(byText, texts[t]);
    if (source[t] == kNewItem)
      ++unmatched;
    else
      taken[source[t]] = true;
  }
  std::vector<bool> restored(m_droppedItems.size(), false);
  // Only texts that found nothing in the list look among the dropped items. This is what gives a
  // line that was deleted and then typed again its former id and tags.
  if (unmatched > 0 && !m_droppedItems.empty()) {
    HoldersByText droppedByText;
    for (std::size_t i = 0; i < m_droppedItems.size(); ++i)
      droppedByText[TextView(m_droppedItems[i].text)].positions.push_back(i);
    for (std::size_t t = prefix; t < newEnd; ++t) {
      if (source[t] != kNewItem) continue;
      const std::size_t dropped = takeHolder(droppedByText, texts[t]);
      if (dropped == kNewItem) continue;
      // Dropped items are numbered after the list items: with five items in the list, dropped item
      // 2 becomes source 7.
      source[t] = oldCount + dropped;
      restored[dropped] = true;
    }
  }
  if (unmatched > 0) {
    // Where the next kept item after each text stands in the list.
    std::vector<std::size_t> stretchEnd(newEnd - prefix);
    std::size_t end = oldEnd;
    // Runs backwards so that each text learns the position of the kept item after it; the last
    // stretch ends at oldEnd. Testing before the decrement lets the unsigned counter handle prefix
    // itself without wrapping below zero.
    for (std::size_t t = newEnd; t-- > prefix;) {
      if (source[t] < oldCount) end = source[t];
      stretchEnd[t - prefix] = end;
    }
    // The cursor only moves forward, so the pass stays linear. With items P Q K R and texts X K Y
    // Z, K is kept, X takes P from the stretch before it and Y takes R from the stretch after it.
    // Z finds its stretch used up and gets Q in the next pass.
    std::size_t stretchBegin = prefix, cursor = prefix;
    for (std::size_t t = prefix; t < newEnd; ++t) {
      if (source[t] < oldCount) stretchBegin = source[t] + 1;
      if (source[t] != kNewItem) continue;
      cursor = std::max(cursor, stretchBegin);
      while (cursor < stretchEnd[t - prefix] && taken[cursor]) ++cursor;
      if (cursor >= stretchEnd[t - prefix]) continue;
      source[t] = cursor;
      taken[cursor] = true;
    }
  }
  // Texts still without a source take the free items that are left, lowest position first. Once
  // none is free, the remaining texts stay marked and get a new item with a new id.
  std::size_t nextFree = prefix;
  for (std::size_t t = prefix; t < newEnd; ++t) {
    if (source[t] != kNewItem) continue;
    while (nextFree < oldEnd && taken[nextFree]) ++nextFree;
    if (nextFree >= oldEnd) break;
    source[t] = nextFree;
    taken[nextFree] = true;
  }

  std::vector<Item> items(newCount);
  for (std::size_t t = 0; t < newCount; ++t) {
    Item& item = items[t];
    if (source[t] == kNewItem) {
      item.id = TakeNewItemId();
    } else {
      // Moving is possible because taken and restored let each item serve one text at most. The
      // id, tags and kept sublist come along.
      item = std::move(source[t] < oldCount ? m_items[source[t]] : m_droppedItems[source[t] - oldCount]);
      // A path left behind would make the item count and show as a file instead of by its new
      // text.
      item.filePath.clear();
    }
    // The unchanged ends hold their text already.
    if (t >= prefix && t < newEnd) item.text.assign(texts[t].data(), texts[t].size());
  }
  // Items dropped earlier stay ahead of those dropped now. Since holders are used in ascending
  // order, the one that was dropped first is brought back first.
  std::vector<Item> dropped;
  dropped.reserve(m_droppedItems.size() + (oldEnd - prefix));
  for (std::size_t i = 0; i < m_droppedItems.size(); ++i)
    if (!restored[i]) dropped.push_back(std::move(m_droppedItems[i]));
  for (std::size_t i = prefix; i < oldEnd; ++i)
    if (!taken[i]) dropped.push_back(std::move(m_items[i]));
  m_items = std::move(items);
  m_droppedItems = std::move(dropped);
  RecalculateDuplicationCountsOnEachItem(nullptr);
  // Only the provisional placement is done here: keptSublist stays as it was, so that taking back
  // an edit also brings back the sublists.
  PlaceItemsInSublists();
}

// Ends a round of text edits. Dropped items can't return after this, and the present placement
// becomes the one that later placements start from.
void QVStimList::SettleItemEdits() {
  m_droppedItems.clear();
  m_droppedItems.shrink_to_fit();
  for (Item& item : m_items) item.keptSublist = item.sublist;
}

// Dropped items are included, so a restored list can also bring back the texts it could bring back
// at that time. The id counter is not part of the checkpoint.
boost::shared_ptr<QVStimList::OpaqueSafeCopyAllItems> QVStimList::GetOpaqueCheckpointForPossibleLaterRestoration()
    const {
  return boost::shared_ptr<OpaqueSafeCopyAllItems>(new OpaqueSafeCopyAllItems(m_items, m_droppedItems));
}

void QVStimList::RestoreListContentToPriorCheckpoint(const OpaqueSafeCopyAllItems& checkpoint) {
  // Ids handed out since stay used: the next new item gets a fresh one.
  m_items = checkpoint.m_items;
  // Items dropped since are back in the list: not also aside.
  m_droppedItems = checkpoint.m_droppedItems;
  // The shares may have changed since the checkpoint, so the placement is worked out again from
  // the kept sublists.
  PlaceItemsInSublists();
}

// Compares the paths with the items already in the list, not with each other: a path given twice
// but absent from the list isn't reported. Text items can't match, as their keys start with
// another letter.
std::set<std::size_t> QVStimList::WhichIndicesInTheGivenArrayDuplicateCurrentListContent(
    const wxArrayString& paths) const {
  std::set<std::wstring> held;
  for (const Item& item : m_items) held.insert(DuplicateKey(item.text, item.filePath));
  std::set<std::size_t> duplicates;
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (held.count(DuplicateKey(wxString(), paths[i]))) duplicates.insert(i);
  return duplicates;
}

// Needs two passes because a count is complete only after the last item has been seen. An item
// doesn't count itself: three equal items get 2 each, a single one gets 0.
void QVStimList::RecalculateDuplicationCountsOnEachItem(Interface_ProgressReport* progress) {
  const int count = GetCountOfValues();
  // The range covers both passes, the second continuing where the first stopped.
  if (progress) progress->SetRange(2 * count);
  // Text items are counted by their text as it is stored; only files need a
  // key of their own, their normalised path.
  const std::size_t fileCount = static_cast<std::size_t>(
      std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return !item.filePath.empty(); }));
  std::vector<std::wstring> filePaths;
  // The keys point into these strings: they must not move.
  filePaths.reserve(fileCount);
  std::unordered_map<std::wstring_view, std::int64_t> texts, files;
  texts.reserve(m_items.size() - fileCount);
  files.reserve(fileCount);
  // Points each item at its counter, which saves a second lookup. Growing an unordered_map doesn't
  // move its elements, so the pointers stay valid while more keys are added.
  std::vector<std::int64_t*> occurrences(m_items.size());
  for (int i = 0; i < count; ++i) {
    const Item& item = m_items[i];
    if (item.filePath.empty()) {
      occurrences[i] = &++texts[TextView(item.text)];
    } else {
      filePaths.push_back(NormalisedPathKey(item.filePath));
      occurrences[i] = &files[filePaths.back()];
      ++*occurrences[i];
    }
    if (progress) progress->UpdateValue(i + 1);
  }
  for (int i = 0; i < count; ++i) {
    m_items[i].duplicateCount = *occurrences[i] - 1;
    if (progress) progress->UpdateValue(count + i + 1);
  }
}

// A file is shown by its name without the folder. In a text each line break becomes a space, so
// "a\nb" shows as "a b" on one line.
wxString QVStimList::LabelOf(const Item& item) const {
  if (!item.filePath.empty()) return wxFileName(item.filePath).GetFullName();
  if (item.text.find('\n') == wxString::npos) return item.text;
  wxString label = item.text;
  label.Replace("\n", " ");
  return label;
}

void QVStimList::GuiHelper_GetAllListItems(std::vector<PublicDataSummaryForListItem>& summaries) const {
  // Clearing first makes resize build fresh summaries; otherwise a text item could keep the folder
  // and path left by an earlier call.
  summaries.clear();
  summaries.resize(m_items.size());
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    PublicDataSummaryForListItem& summary = summaries[i];
    summary.itemId = item.id;
    summary.text = item.text;
    summary.duplicateCount = item.duplicateCount;
    if (item.filePath.empty()) {
      summary.label = LabelOf(item);
      continue;
    }
    // One parse of the path gives both the label and the folder.
    const wxFileName file(item.filePath);
    summary.label = file.GetFullName();
    summary.folder = file.GetPath();
    summary.filePath = item.filePath;
  }
}

std::vector<int> QVStimList::ItemIdsInOrder() const {
  std::vector<int> ids;
  ids.reserve(m_items.size());
  for (const Item& item : m_items) ids.push_back(item.id);
  return ids;
}

// Ids only go up and are not reused after a removal. The largest int is refused rather than handed
// out, so the increment can't overflow.
int QVStimList::TakeNewItemId() {
  if (m_nextItemId == std::numeric_limits<int>::max())
    throw QuorvelSDK::QVException(
        wxString::Format("The stimulus list \"%s\" has no id left for a new item.", GetName()));
  return m_nextItemId++;
}

// The position is only a hint that saves the search when it is right; a stale or excessive one
// falls back to the scan. The pointer is good until items are added, removed or reordered.
QVStimList::Item* QVStimList::FindItem(int itemId, std::size_t likelyPosition) {
  if (likelyPosition < m_items.size() && m_items[likelyPosition].id == itemId) return &m_items[likelyPosition];
  for (Item& item : m_items)
    if (item.id == itemId) return &item;
  return nullptr;
}

// Reading the tags also repairs them: the item's list is replaced by the tags that still exist and
// belong to a set, with one tag per set. Without an owner experiment nothing can be looked up, so
// the stored tags are left alone and the result is empty.
QVUsedElements QVStimList::GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(int itemId,
                                                                                    std::size_t likelyPosition) {
  QVUsedElements tags(GetOwnerExperiment(), QVElementType_Tag);
  Item* item = FindItem(itemId, likelyPosition);
  QVExperiment* experiment = GetOwnerExperiment();
  if (!item || !experiment) return tags;
  std::vector<int> kept;
  std::set<int> setsSeen;
  for (int tagId : item->tagIds) {
    auto* tag = dynamic_cast<QVTag*>(experiment->FindElement(QVElementType_Tag, tagId));
    if (!tag || !tag->GetParentTagset_CallerMustCheckForNull()) continue;
    // The insertion fails for a set already seen, so the first tag of a set stays. A second entry
    // of the same tag is dropped by the same test.
    if (!setsSeen.insert(tag->GetParentIdFromTagId()).second) continue;
    kept.push_back(tagId);
    tags.AddElement(tag, 0);
  }
  item->tagIds = kept;
  return tags;
}

// Replaces an earlier tag of the same set, so the new one wins. Tagging again with a tag the item
// already has moves it to the end without doubling it.
bool QVStimList::TagListItemWithThisTag(int itemId, QVElement* tag, std::size_t likelyPosition) {
  Item* item = FindItem(itemId, likelyPosition);
  if (!item || !tag || tag->GetElementType() != QVElementType_Tag) return false;
  const int setId = tag->GetParentIdFromTagId();
  QVExperiment* experiment = GetOwnerExperiment();
  std::vector<int> kept;
  for (int tagId : item->tagIds) {
    if (tagId == tag->GetID()) continue;
    const int otherSet = experiment ? experiment->GetParentIdFromTagId(tagId) : -1;
    // A negative set id, as used without an experiment, is not a match, so a tag whose set isn't
    // known stays on the item.
    if (otherSet >= 0 && otherSet == setId) continue;
    kept.push_back(tagId);
  }
  kept.push_back(tag->GetID());
  item->tagIds = kept;
  return true;
}

// Sublists

std::vector<unsigned> QVStimList::SublistCounts() const {
  // Ten items with shares 0.25 and 0.75 give 2.5 and 7.5, rounded to 3 and 8, one more than there
  // are items. The tiny addend keeps a product that lands just below a half, through
  // floating-point error, from being rounded down. Negative results become zero.
  std::vector<unsigned> counts;
  const double items = static_cast<double>(m_items.size());
  // Each sublist takes its share of the items, rounded to the nearest whole
  // item; rounding up may ask for more items than the list holds.
  for (const Sublist& sublist : m_sublists)
    counts.push_back(static_cast<unsigned>(std::max(0.0, std::floor(sublist.share * items + 0.5 + 1e-9))));
  return counts;
}

// First lets items return to their kept sublist in list order while it has room, then fills the
// gaps with the others. Take two sublists of two places and four items kept in 1, none, 1, 1: the
// first and third stay in 1, while the second and fourth go to 0. Items beyond the places get -1.
void QVStimList::PlaceItemsInSublists() {
  const std::vector<unsigned> counts = SublistCounts();
  std::vector<unsigned> members(counts.size(), 0);
  for (Item& item : m_items) {
    item.sublist = item.keptSublist;
    // The kept number may name a sublist that no longer exists, so its range is tested before it
    // is used as an index.
    if (item.sublist >= 0 && item.sublist < static_cast<int>(counts.size()) &&
        members[static_cast<std::size_t>(item.sublist)] < counts[static_cast<std::size_t>(item.sublist)])
      ++members[static_cast<std::size_t>(item.sublist)];
    else
      item.sublist = -1;
  }
  // Sublists only fill up during this loop, so the first open one never moves back and the search
  // needn't start over for each item.
  std::size_t open = 0;
  for (Item& item : m_items) {
    if (item.sublist >= 0) continue;
    while (open < counts.size() && members[open] >= counts[open]) ++open;
    if (open == counts.size()) break;
    item.sublist = static_cast<int>(open);
    ++members[open];
  }
}

// Places the items and makes the result the kept one. Used where the change is final, unlike the
// provisional placement during text edits.
void QVStimList::ResyncSublistMembership() {
  PlaceItemsInSublists();
  for (Item& item : m_items) item.keptSublist = item.sublist;
}

std::vector<GuiInfoForSublist> QVStimList::GetAllSublists() const {
  const std::vector<unsigned> counts = SublistCounts();
  std::vector<GuiInfoForSublist> infos;
  for (std::size_t i = 0; i < m_sublists.size(); ++i) {
    GuiInfoForSublist info;
    info.share = m_sublists[i].share;
    info.tagId = m_sublists[i].tagId;
    // This is the size the share asks for; when rounding asks for more items than exist, the
    // sublist holds fewer.
    info.itemCount = counts[i];
    info.name = m_sublists[i].name;
    infos.push_back(info);
  }
  return infos;
}

// A list that follows another can't drop its sublists on its own; the link has to be ended first
// by passing null to SyncSublistsToGivenStimList.
bool QVStimList::RemoveAllSublists() {
  if (m_syncSenseiId != 0) return false;
  m_sublists.clear();
  // Dropped items too: the sublists they were in are gone.
  for (std::vector<Item>* items : {&m_items, &m_droppedItems})
    for (Item& item : *items) item.sublist = item.keptSublist = -1;
  return true;
}

// A sublist starts without a tag, which is what 0 stands for. It is filled from items not held by
// the earlier sublists.
void QVStimList::CreateSublist(const wxString& name, double share) {
  m_sublists.push_back(Sublist{name, share, 0});
  ResyncSublistMembership();
}

// The index stays the same, so members keep their sublist as long as it has room. If the share
// shrinks, the last members in list order lose their place and may go to another sublist.
bool QVStimList::SetSublistInfoForIndex(unsigned index, const wxString& name, const GuiInfoForSublist& info) {
  if (index >= m_sublists.size()) return false;
  m_sublists[index] = Sublist{name, info.share, info.tagId};
  ResyncSublistMembership();
  return true;
}

int QVStimList::GetSublistIndexOfItem(int itemId) const {
  for (const Item& item : m_items)
    if (item.id == itemId) return item.sublist;
  return -1;
}

// Adds up the places asked for and not the items placed, so the result can exceed the size of the
// list: 11 for ten items with shares 0.25 and 0.75.
unsigned QVStimList::NumOfListItemsUsedBySublists() const {
  unsigned used = 0;
  for (unsigned count : SublistCounts()) used += count;
  return used;
}

// The tolerance grows with the number of sublists. Six shares of 0.1667 add up to 1.0002 and pass
// under a limit of 1.0003; three shares of 0.3334 reach the same sum but exceed their limit of
// 1.00015.
bool QVStimList::SublistSizesAreOk_FinalCountWins() const {
  double total = 0;
  for (const Sublist& sublist : m_sublists) total += sublist.share;
  // A share of a hundredth of a percent is 0.0001; rounding moves each by half that.
  return total <= 1.0 + 0.00005 * static_cast<double>(m_sublists.size()) + 1e-9;
}

// A list that follows another can't be followed, so refreshing takes a single step and can't run
// in a circle. The id is compared as well as the address, which also refuses another object with
// this list's id. Item counts must agree because memberships are copied by position.
bool QVStimList::CanFollow(const QVStimList& sensei) const {
  return &sensei != this && sensei.GetID() != GetID() && sensei.m_syncSenseiId == 0 && !sensei.m_sublists.empty() &&
         sensei.m_items.size() == m_items.size();
}

// CanFollow must hold before the call, since the item loop indexes the sensei by this list's size.
// With equal numbers of sublists, only the shares are taken and this list keeps its own names and
// tags. Otherwise the sublists are replaced and their tags reset.
void QVStimList::CopySublistsFrom(const QVStimList& sensei) {
  if (m_sublists.size() != sensei.m_sublists.size()) {
    m_sublists = sensei.m_sublists;
    for (Sublist& sublist : m_sublists) sublist.tagId = 0;
  } else {
    for (std::size_t i = 0; i < m_sublists.size(); ++i) m_sublists[i].share = sensei.m_sublists[i].share;
  }
  // Both numbers are set, so a later placement starts from the sensei's arrangement instead of the
  // old one.
  for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i].sublist = m_items[i].keptSublist = sensei.m_items[i].sublist;
  m_syncSenseiId = static_cast<unsigned>(sensei.GetID());
}

// Null ends the following and leaves the sublists as they are at that moment, now free to be
// changed.
bool QVStimList::SyncSublistsToGivenStimList(const QVStimList* sensei) {
  if (!sensei) {
    m_syncSenseiId = 0;
    return true;
  }
  if (!CanFollow(*sensei)) return false;
  CopySublistsFrom(*sensei);
  return true;
}

// Refreshes a follower from its sensei. If that list is gone or no longer fits, only the link is
// cleared and the copied sublists stay.
void QVStimList::ClearSublistLinksAndResyncIfNeeded() {
  if (m_syncSenseiId == 0) return;
  QVExperiment* experiment = GetOwnerExperiment();
  const auto* sensei =
      experiment ? dynamic_cast<const QVStimList*>(experiment->FindElement(QVElementType_StimList, m_syncSenseiId))
                 : nullptr;
  if (sensei && CanFollow(*sensei))
    CopySublistsFrom(*sensei);
  else
    m_syncSenseiId = 0;
}

bool QVStimList::IsUsing(const Minimal_QVElement* other) const {
  if (QVElement::IsUsing(other)) return true;
  if (!other || other->GetElementType() != QVElementType_Tag) return false;
  const int tagId = other->GetID();
  for (const Item& item : m_items)
    if (std::find(item.tagIds.begin(), item.tagIds.end(), tagId) != item.tagIds.end()) return true;
  for (const Sublist& sublist : m_sublists)
    if (sublist.tagId == static_cast<std::uint32_t>(tagId)) return true;
  return false;
}

void QVStimList::RemoveUsesOf(const Minimal_QVElement* other) {
  QVElement::RemoveUsesOf(other);
  if (!other || other->GetElementType() != QVElementType_Tag) return;
  const int tagId = other->GetID();
  // A dropped item may come back: it must not bring the tag with it.
  for (std::vector<Item>* items : {&m_items, &m_droppedItems})
    for (Item& item : *items) item.tagIds.erase(std::remove(item.tagIds.begin(), item.tagIds.end(), tagId), item.tagIds.end());
  // A sublist outlives its tag: it keeps its name, share and members and merely becomes untagged.
  for (Sublist& sublist : m_sublists)
    if (sublist.tagId == static_cast<std::uint32_t>(tagId)) sublist.tagId = 0;
}

bool QVStimList::DropUnresolvedReferences(ReferenceResolution& resolution) {
  const auto missing = [&](int tagId) { return !resolution.Holds(QVElementType_Tag, tagId); };
  for (Item& item : m_items)
    item.tagIds.erase(std::remove_if(item.tagIds.begin(), item.tagIds.end(), missing), item.tagIds.end());
  // Zero means no tag here, and no sensei below, so it isn't looked up as an id.
  for (Sublist& sublist : m_sublists)
    if (sublist.tagId != 0 && missing(static_cast<int>(sublist.tagId))) sublist.tagId = 0;
  if (m_syncSenseiId != 0 && !resolution.Holds(QVElementType_StimList, static_cast<int>(m_syncSenseiId)))
    m_syncSenseiId = 0;
  return true;
}

// The record of the first versions: the kind, then per item its id, label,
// text and file. Item tags, sublists and the rest are added fields.
void QVStimList::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_listKind) << static_cast<qint32>(m_items.size());
  for (const Item& item : m_items) {
    out << static_cast<qint32>(item.id);
    // The label could be derived from the text and path, but the record has a place for it, which
    // ReadCoreFields has to read past.
    WriteText(out, LabelOf(item));
    WriteText(out, item.text);
    WriteText(out, item.filePath);
  }
}

void QVStimList::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  m_listKind = StreamReading::ReadInt(in, "a stimulus list");
  // Derived from the kind for now; records that carry added fields replace it with the stored
  // type.
  m_itemType = IsTextKind(m_listKind) ? ListItemType_Text : ListItemType_Files;
  // An item takes at least its id and three string lengths.
  const qint32 count = StreamReading::ReadCount(in, 16, "the items of a stimulus list");
  m_items.clear();
  m_items.reserve(static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) {
    Item item;
    item.id = StreamReading::ReadId(in, "the items of a stimulus list");
    StreamReading::ReadString(in, "the items of a stimulus list");  // the label follows from the rest
    item.text = StreamReading::ReadString(in, "the items of a stimulus list");
    item.filePath = StreamReading::ReadString(in, "the items of a stimulus list");
    // Keeps the counter above the ids read, so a record that stores no counter still leads to
    // unused ids: after items 3 and 7 the next id is at least 8.
    m_nextItemId = std::max(m_nextItemId, item.id + 1);
    m_items.push_back(item);
  }
  // Duplicate counts aren't stored, so they are worked out once the items are complete.
  RecalculateDuplicationCountsOnEachItem(nullptr);
}

// Item ids are not repeated: the entries match the core items by position. The item count is
// written again so that the reader can tell when the two parts disagree.
void QVStimList::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  out << static_cast<qint32>(m_itemType) << static_cast<qint32>(m_nextItemId) << static_cast<qint32>(m_items.size());
  for (const Item& item : m_items) {
    out << static_cast<qint32>(item.sublist) << static_cast<qint32>(item.tagIds.size());
    for (int tagId : item.tagIds) out << static_cast<qint32>(tagId);
  }
  out << static_cast<qint32>(m_sublists.size());
  for (const Sublist& sublist : m_sublists)
    out << ToQt(sublist.name) << sublist.share << static_cast<quint32>(sublist.tagId);
  out << static_cast<qint32>(m_sublistRandomization) << static_cast<quint32>(m_syncSenseiId);
}

void QVStimList::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  // Lists stored before tags and sublists were kept end here.
  if (in.atEnd()) return;
  const wxString what = wxString::Format("the stimulus list \"%s\"", GetName());
  const qint32 itemType = StreamReading::ReadInt(in, what);
  if (itemType != ListItemType_Files && itemType != ListItemType_Text)
    throw QuorvelSDK::QVException(wxString::Format("The document gives %s an unknown item type (%d).", what, itemType));
  m_itemType = itemType;
  // The next item's id may be the largest value: taking it is refused.
  m_nextItemId = std::max(m_nextItemId, StreamReading::ReadInt(in, what));
  // Eight bytes are the least an item takes here, its sublist number and its tag count. A count
  // that differs from the core items would assign sublists and tags to the wrong ones.
  if (StreamReading::ReadCount(in, 8, what) != GetCountOfValues())
    throw QuorvelSDK::QVException(wxString::Format("The document holds a damaged item count in %s.", what));
  for (Item& item : m_items) {
    // The number is taken as stored, without a range check; the placement at the end sorts out
    // those that fit no sublist.
    item.sublist = item.keptSublist = StreamReading::ReadInt(in, what);
    item.tagIds.clear();
    for (qint32 tags = StreamReading::ReadCount(in, 4, what); tags > 0; --tags)
      item.tagIds.push_back(StreamReading::ReadInt(in, what));
  }
  m_sublists.clear();
  // A sublist takes at least a string length, its share and its tag.
  for (qint32 sublists = StreamReading::ReadCount(in, 16, what); sublists > 0; --sublists) {
    Sublist sublist;
    sublist.name = StreamReading::ReadString(in, what);
    quint32 tagId = 0;
    in >> sublist.share >> tagId;
    // Comes before the share is judged, so that a value the stream failed to deliver isn't
    // examined. The test that follows is written as a negation, which also refuses NaN.
    StreamReading::Check(in, what);
    // A share is a fraction of the items; anything else would size the
    // sublists past the list.
    if (!(sublist.share >= 0 && sublist.share <= 1))
      throw QuorvelSDK::QVException(wxString::Format("The document gives %s a bad sublist share.", what));
    sublist.tagId = tagId;
    m_sublists.push_back(sublist);
  }
  m_sublistRandomization = StreamReading::ReadInt(in, what);
  quint32 sensei = 0;
  in >> sensei;
  StreamReading::Check(in, what);
  // Taken as stored, because the other list may not be there yet while reading;
  // DropUnresolvedReferences clears a link that leads nowhere.
  m_syncSenseiId = sensei;
  // Has to come last, since it needs the items and the shares. Sublist numbers that are out of
  // range or exceed a sublist's size are replaced here.
  ResyncSublistMembership();
}

}  // namespace Quorvel
