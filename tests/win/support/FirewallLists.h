#pragma once
// The prefix's firewall authorised-application lists, set up and removed by a test.
#include <windows.h>

#include <map>
#include <string>

namespace kdtest {

enum class FirewallList { Domain = 0, Standard = 1 };

class FirewallLists {
public:
  // Creates the chosen keys, empty; removes both keys when the test ends.
  FirewallLists(bool domain, bool standard);
  ~FirewallLists();
  FirewallLists(const FirewallLists&) = delete;
  FirewallLists& operator=(const FirewallLists&) = delete;

  // Every value of a list (name to string data); empty when the key is missing.
  static std::map<std::string, std::string> Values(FirewallList list);
  static bool Exists(FirewallList list);
};

}  // namespace kdtest
