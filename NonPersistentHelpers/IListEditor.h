#pragma once
// What a dialog says about how the items of its list are edited; the list
// editor event handlers turn its buttons and clicks into these calls.
class IQVListCtrl;

class IListEditor {
 public:
  // Row -1 asks for a new item. True when the list must be refilled.
  virtual bool EditItem(int row) = 0;
  virtual void DeleteItem(int row) = 0;
  virtual bool CanModifyItem(int) { return true; }
  // Appends every item to the list control.
  virtual void FillList() = 0;
  virtual IQVListCtrl* GetListCtrl() = 0;
  virtual ~IListEditor() = default;
};

class IOrderedListEditor : public IListEditor {
 public:
  // Swap the item with its neighbour in the model.
  virtual void MoveItemUp(int row) = 0;
  virtual void MoveItemDown(int row) = 0;
};
