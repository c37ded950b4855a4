#pragma once
#include "QVElement.h"

#include <vector>

namespace Quorvel {

// One item of a stimulus list as the editors show it.
struct PublicDataSummaryForListItem {
  int itemId = 0;
  wxString label;
  wxString text;
  int duplicateCount = 0;  // other items of the list with the same file or text
  wxString folder;         // the folder of the item's file, empty for text items
  wxString filePath;
};

// What the engine and the editors ask of any stimulus list.
class Interface_StimList {
 public:
  virtual ~Interface_StimList() = default;
  // The list plug-in that presents the items (the list's kind).
  virtual int GetFilePlugInID() const = 0;
  virtual int GetCountOfValues() const = 0;
};

// A stimulus list: the items that list events present, of one kind.
class QVStimList : public QVElement, public Interface_StimList {
 public:
  explicit QVStimList(QVExperiment* experiment, int listKind = 0);
  QVStimList(const QVStimList& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_StimList; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  // The list plug-ins that present lists: audio, digital output, movie,
  // picture, self-paced reading or RSVP, and text.
  static const std::vector<int>& KnownListKinds();
  // False when no known list plug-in presents this list's kind.
  bool HasValidPluginID() const;

  int GetFilePlugInID() const override { return m_listKind; }
  void SetFilePlugInID(int listKind) { m_listKind = listKind; }
  int GetCountOfValues() const override { return static_cast<int>(m_items.size()); }

  // Appends an item; answers its id, unique within the list.
  int AddItem(const wxString& label, const wxString& text, const wxString& filePath);
  void RemoveItemAt(int position);
  std::vector<PublicDataSummaryForListItem> GuiHelper_GetAllListItems() const;

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;

 private:
  struct Item {
    int id;
    wxString label;
    wxString text;
    wxString filePath;
  };
  int m_listKind;
  std::vector<Item> m_items;
};

}  // namespace Quorvel
