/*
 * Gives a named group exactly the stated permissions on a file by editing a copy of its POSIX
 * access list. The list is read, the group's old entries are removed, one new entry is added and
 * the mask is recalculated. The file changes only in the final write, so a failure in any earlier
 * step leaves it as it was.
 */
#include "FileAccessControl.h"

#include <acl/libacl.h>
#include <grp.h>
#include <sys/acl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace Platform {
namespace {

struct AclDeleter {
  void operator()(void* acl) const { acl_free(acl); }
};
using AclHandle = std::unique_ptr<std::remove_pointer_t<acl_t>, AclDeleter>;

bool GroupId(const std::string& name, gid_t& id) {
  // sysconf gives -1 when the system names no size; the fixed size serves then.
  long size = sysconf(_SC_GETGR_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  group entry{};
  group* found = nullptr;
  // An unknown group is no error to getgrnam_r: it returns 0 and leaves found null, so both must
  // be checked.
  if (getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
  id = found->gr_gid;
  return true;
}

void RemoveGroupEntries(acl_t acl, gid_t id) {
  acl_entry_t entry;
  // Deleting an entry spoils the walk, so start again after each deletion.
  for (bool removed = true; removed;) {
    removed = false;
    // The call returns 1 for an entry, 0 at the end and -1 on an error; the last two both end the
    // walk.
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
      acl_tag_t tag;
      // Only named groups have this tag. The entry of the file's owning group has another and is
      // kept, even if its id is the same.
      if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP) continue;
      auto* qualifier = static_cast<gid_t*>(acl_get_qualifier(entry));
      const bool matches = qualifier && *qualifier == id;
      // The qualifier is an allocated copy, so it is compared first and then freed on every turn.
      acl_free(qualifier);
      // A failed deletion doesn't count as removed, otherwise the outer loop would never end. With
      // two matching entries there are three walks: two that delete and one that finds nothing.
      if (matches && acl_delete_entry(acl, entry) == 0) {
        removed = true;
        break;
      }
    }
  }
}

// Takes the list by address because acl_create_entry may move it to larger memory and change the
// pointer.
bool AddGroupEntry(acl_t* acl, gid_t id, FilePermissions permissions) {
  acl_entry_t entry;
  acl_permset_t set;
  if (acl_create_entry(acl, &entry) != 0 || acl_set_tag_type(entry, ACL_GROUP) != 0 ||
      acl_set_qualifier(entry, &id) != 0 || acl_get_permset(entry, &set) != 0 || acl_clear_perms(set) != 0)
    return false;
  if ((permissions.read && acl_add_perm(set, ACL_READ) != 0) ||
      (permissions.write && acl_add_perm(set, ACL_WRITE) != 0) ||
      (permissions.execute && acl_add_perm(set, ACL_EXECUTE) != 0))
    return false;
  // A named entry takes effect only within the list's mask.
  return acl_set_permset(entry, set) == 0 && acl_calc_mask(acl) == 0 && acl_valid(*acl) == 0;
}

}  // namespace

GroupAccessResult ReplaceGroupEntryInFileAccessList(const std::string& path, const std::string& groupName,
                                                    FilePermissions permissions) {
  AclHandle acl(acl_get_file(path.c_str(), ACL_TYPE_ACCESS));
  if (!acl) return GroupAccessResult::CannotReadList;
  gid_t id = 0;
  if (!GroupId(groupName, id)) return GroupAccessResult::CannotAddEntry;
  // The handle gives the list up while its pointer may change; otherwise it could free the old
  // address. No return may come between here and the reset.
  acl_t list = acl.release();
  RemoveGroupEntries(list, id);
  const bool added = AddGroupEntry(&list, id, permissions);
  acl.reset(list);
  if (!added) return GroupAccessResult::CannotAddEntry;
  // The only step that touches the file.
  if (acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl.get()) != 0) return GroupAccessResult::CannotWriteList;
  return GroupAccessResult::Granted;
}

}  // namespace Platform
