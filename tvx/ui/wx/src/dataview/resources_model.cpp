/*
 * Lists resources in three read-only columns: icon with name, type name, and units label. An item
 * carries the address of its Resource, and itemOf and resourceOf convert between the two. The
 * model shares ownership of the resources, which keeps those addresses valid as long as it holds
 * them.
 */
#include "tvx/ui/wx/dataview/resources_model.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <array>

namespace tvx::ui::wx {

namespace {

// Indexed by the numeric value of the resource type, so the order here must follow that
// enumeration.
constexpr std::array<const char*, 3> resource_type_icons{"icon-worker-30.svg", "icon-crane-48.svg",
                                                         "icon-brick-wall-30.svg"};

// A string_view need not end in a null character, so the length is passed along.
wxString resource_model_text(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

ResourcesModel::ResourcesModel(std::vector<std::shared_ptr<Resource>> resources) : resources_(std::move(resources)) {}

ResourcesModel::~ResourcesModel() = default;

void ResourcesModel::GetValue(wxVariant& value, const wxDataViewItem& item, unsigned column) const {
  const auto* resource = static_cast<const Resource*>(item.GetID());
  // The column is checked before the item, so a bad column is logged and answered even for the
  // root.
  if (column > 2) {
    TVX_LOG_ERROR("Invalid column requested in resource wxDataViewModel");
    value = wxString();
    return;
  }
  if (resource == nullptr) {
    return;
  }
  const auto type = static_cast<std::size_t>(resource->type());
  switch (column) {
  case 0:
    // A type the table lacks shows neither icon nor name.
    if (type < resource_type_icons.size()) {
      // wxDataViewIconText goes into a variant through its stream operator; plain assignment is
      // for the string columns.
      value << wxDataViewIconText(resource_model_text(resource->name()),
                                  BitmapManager::getSvgBitmapBundle(resource_type_icons[type], wxSize(20, 20)));
    }
    break;
  case 1:
    value = resource_model_text(resource_type_name(resource->type()));
    break;
  default:
    value = resource_model_text(resource->unitsLabel());
    break;
  }
}

bool ResourcesModel::SetValue(const wxVariant&, const wxDataViewItem&, unsigned) { return false; }

wxDataViewItem ResourcesModel::GetParent(const wxDataViewItem&) const { return wxDataViewItem(); }

bool ResourcesModel::IsContainer(const wxDataViewItem& item) const { return !item.IsOk(); }

unsigned ResourcesModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  if (item.IsOk()) {
    return 0;
  }
  for (const auto& resource : resources_) {
    children.Add(itemOf(*resource));
  }
  return static_cast<unsigned>(resources_.size());
}

unsigned ResourcesModel::GetColumnCount() const { return 3; }

wxString ResourcesModel::GetColumnType(unsigned column) const {
  if (column == 0) {
    return "wxDataViewIconText";
  }
  if (column > 2) {
    TVX_LOG_ERROR("Invalid column requested in resource wxDataViewModel");
  }
  return "string";
}

// wxDataViewItem stores a non-const void pointer, hence the const_cast; nothing is changed through
// it here.
wxDataViewItem ResourcesModel::itemOf(const Resource& resource) {
  return wxDataViewItem(const_cast<Resource*>(&resource));
}

// Works because a shared_ptr in resources_ owns the object, which shared_from_this requires. The
// root item gives null.
std::shared_ptr<Resource> ResourcesModel::resourceOf(const wxDataViewItem& item) {
  auto* resource = static_cast<Resource*>(item.GetID());
  return resource != nullptr ? resource->shared_from_this() : nullptr;
}

} // namespace tvx::ui::wx
