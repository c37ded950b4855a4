/*
 * Declares three dialogs and the functions that normally show them. A launcher creates its sheet
 * on the heap and lets it destroy itself after closing, so callers get no pointer to it and must
 * not expect one. The accessors exist for filling in a sheet between construction and showing.
 */
#pragma once
// Small code-built dialogs shown window-modally over a parent. Their launchers
// always return 5101 (wxID_CANCEL); the answer travels through the targets
// that OK writes, or the completion function.
#include <wx/dialog.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <boost/function.hpp>

// Asks for a number of milliseconds.
class FeedbackTimeLimitModalSheet : public wxDialog {
 public:
  // Leaves an empty shell, as creation by class name needs: no window, no controls, and accessors
  // that return null.
  FeedbackTimeLimitModalSheet() = default;
  FeedbackTimeLimitModalSheet(wxWindow* parent, int* secondTarget, int id, const wxString& title,
                              const wxPoint& pos, const wxSize& size);
  ~FeedbackTimeLimitModalSheet() override;

  // The sheet keeps the bare pointer, so the int must live until the sheet has closed; null means
  // that nothing is written.
  void SetValueTarget(int* target) { m_valueTarget = target; }
  wxStaticText* GetCaptionLabel() const { return m_label; }
  wxTextCtrl* GetValueText() const { return m_valueText; }

 private:
  void CreateControls();
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  // The controls are child windows, which the dialog destroys; these pointers do not own them.
  wxStaticText* m_label = nullptr;
  wxTextCtrl* m_valueText = nullptr;
  wxButton* m_okButton = nullptr;
  int* m_valueTarget = nullptr;
  int* m_secondTarget = nullptr;

  wxDECLARE_DYNAMIC_CLASS(FeedbackTimeLimitModalSheet);
  wxDECLARE_EVENT_TABLE();
};

// An icon, a message and a hyperlink, with an OK button.
class ModalSheetWHyperlink : public wxDialog {
 public:
  ModalSheetWHyperlink() = default;
  ModalSheetWHyperlink(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style);
  ~ModalSheetWHyperlink() override;

  // Changing the contents through these accessors does not resize the sheet; fit it again
  // afterwards.
  wxStaticBitmap* GetBitmap() const { return m_bitmap; }
  wxStaticText* GetMessageText() const { return m_message; }
  wxHyperlinkCtrl* GetHyperlink() const { return m_hyperlink; }

 private:
  void CreateControls();

  wxStaticBitmap* m_bitmap = nullptr;
  wxStaticText* m_message = nullptr;
  wxHyperlinkCtrl* m_hyperlink = nullptr;
  wxButton* m_okButton = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ModalSheetWHyperlink);
};

// Edits a note text in place, then calls the completion function.
class NoteModalSheet : public wxDialog {
 public:
  using Completion = boost::function<void()>;

  NoteModalSheet() = default;
  // Reads *target during construction and writes it back on OK, so the string must outlive the
  // sheet; a null target is neither read nor written.
  NoteModalSheet(Completion onCommitted, wxWindow* parent, wxString* target, int id, const wxString& labelText,
                 bool singleLine, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
  ~NoteModalSheet() override;

  wxStaticText* GetCaptionLabel() const { return m_label; }
  wxTextCtrl* GetNoteText() const { return m_noteText; }

 private:
  void CreateControls();
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  wxStaticText* m_label = nullptr;
  // In single-line mode CreateControls replaces its first field, and this points to the
  // replacement.
  wxTextCtrl* m_noteText = nullptr;
  wxButton* m_okButton = nullptr;
  wxString* m_target = nullptr;
  Completion m_onCommitted;
  wxString m_labelText;
  bool m_singleLine = false;

  wxDECLARE_DYNAMIC_CLASS(NoteModalSheet);
  wxDECLARE_EVENT_TABLE();
};

// value supplies the starting number and receives the result, which secondTarget gets too; either
// may be null.
int ShowFeedbackTimeLimitModalSheet(wxWindow* parent, int* value, const wxString& caption, int id,
                                    int* secondTarget);
int ShowModalSheetWHyperlink(wxWindow* parent, const wxString& message, const wxString& linkLabel,
                             const wxString& url, int id, const wxString& artId);
int ShowNoteModalSheet(wxWindow* parent, wxString* target, int id);
int ShowNoteModalSheet(wxWindow* parent, wxString* target, NoteModalSheet::Completion onCommitted);
// An empty labelText keeps the built-in label; singleLine gives a one-line field instead of a
// multi-line one.
int ShowNoteModalSheet(wxWindow* parent, wxString* target, NoteModalSheet::Completion onCommitted,
                       const wxString& labelText, bool singleLine);
