#pragma once

// "Page Layout": how a layout prints — its size on paper, the span of
// dates and the page footer with its description and two logos. The
// dialog edits a copy of the layout's page settings; the opener stores it.

#include "tvx/core/layout/page_settings.hpp"
#include "tvx/ui/wx/dialogs/page_layout_values.hpp"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include <array>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxColourPickerEvent;
class wxPaintEvent;
class wxPanel;
class wxRadioBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
} // namespace tvx

namespace tvx::ui::wx {

class ColorButton;

class PageLayout : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(PageLayout);

public:
  static constexpr int fitPagesId = 10001;
  static constexpr int verticalAlignId = 10002;
  static constexpr int startAnchorId = 10003;
  static constexpr int finishAnchorId = 10005;
  static constexpr int horizontalAlignId = 10011;
  static constexpr int browseFirstLogoId = 10012;
  static constexpr int clearFirstLogoId = 10013;
  static constexpr int startDateId = 10015;
  static constexpr int browseSecondLogoId = 10016;
  static constexpr int clearSecondLogoId = 10017;
  static constexpr int descriptionFontId = 10020;
  static constexpr int descriptionColorId = 10021;
  static constexpr int finishDateId = 10022;

  PageLayout() = default;
  // The layout must outlive the dialog; it is only read, for the dates the
  // range choices stand for.
  PageLayout(tvx::Layout* layout, PageSettings settings, wxWindow* parent, const wxString& caption = "Page Layout",
             const wxSize& size = wxSize(267, 185));
  bool Create(tvx::Layout* layout, PageSettings settings, wxWindow* parent, const wxString& caption = "Page Layout",
              const wxSize& size = wxSize(267, 185));

  // The working settings: after OK, what the dialog's controls show.
  const PageSettings& pageSettings() const { return settings_; }

  // Working settings to controls, and back.
  void updateControls();
  void updateSettings();

  // What the controls show, as the window-free rules read it.
  PageLayoutForm form() const;
  // The logo's decoded picture and its preview (logo 0 or 1).
  const wxImage& logoPicture(int logo) const { return logos_[static_cast<std::size_t>(logo)].picture; }
  const wxBitmap& logoPreview(int logo) const { return logos_[static_cast<std::size_t>(logo)].preview; }

  static bool ShowToolTips() { return true; }

  wxSpinCtrl* fitPages = nullptr;
  wxStaticText* fitPagesLabel = nullptr;
  wxSpinCtrl* userScale = nullptr;
  wxChoice* startAnchor = nullptr;
  wxTextCtrl* startDateText = nullptr;
  wxDatePickerCtrl* startDate = nullptr;
  wxChoice* finishAnchor = nullptr;
  wxTextCtrl* finishDateText = nullptr;
  wxDatePickerCtrl* finishDate = nullptr;
  wxSpinCtrl* buffer = nullptr;
  wxRadioBox* footerLocation = nullptr;
  wxRadioBox* footerPages = nullptr;
  std::array<wxCheckBox*, 5> footerInformation{};
  wxTextCtrl* description = nullptr;
  wxFontPickerCtrl* descriptionFont = nullptr;
  ColorButton* descriptionColor = nullptr;
  wxChoice* verticalAlign = nullptr;
  wxChoice* horizontalAlign = nullptr;
  std::array<wxPanel*, 2> logoPanels{};
  std::array<wxButton*, 2> browseButtons{};
  std::array<wxButton*, 2> clearButtons{};

private:
  struct Logo {
    wxString path;
    SharedBytes bytes;
    wxImage picture;
    wxBitmap preview;
  };

  void createControls();
  void fillControls();
  void showRangeEnd(PageRangeEnd end);
  void applyDescriptionAlignment(HAlign align);
  void makePreview(std::size_t logo);
  void browse(std::size_t logo);
  void clear(std::size_t logo);

  void onFitPages(wxSpinEvent& event);
  void onRangeChoice(wxCommandEvent& event);
  void onStartDate(wxDateEvent& event);
  void onFinishDate(wxDateEvent& event);
  void onFont(wxFontPickerEvent& event);
  void onVerticalAlign(wxCommandEvent& event);
  void onHorizontalAlign(wxCommandEvent& event);
  void onBrowse(wxCommandEvent& event);
  void onClear(wxCommandEvent& event);
  void onOk(wxCommandEvent& event);
  void onColor(wxColourPickerEvent& event);
  void onPaintLogo(wxPaintEvent& event, std::size_t logo);

  tvx::Layout* layout_ = nullptr;
  PageSettings settings_;
  PrintRangeAnchor startAnchor_ = PrintRangeAnchor::ProjectStart;
  PrintRangeAnchor finishAnchor_ = PrintRangeAnchor::ProjectFinish;
  DateTime customStart_;
  DateTime customFinish_;
  std::array<Logo, 2> logos_;

  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
