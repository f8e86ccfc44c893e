#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
namespace eng {
class Log;
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Commit() = 0;
  virtual std::vector<std::pair<std::string, std::string>> Dump() const = 0;
};
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(const std::string& k, int d = 0) const override { auto i = ints_.find(k); return i == ints_.end() ? d : i->second; }
  std::string GetString(const std::string& k, const std::string& d = "") const override { auto i = strs_.find(k); return i == strs_.end() ? d : i->second; }
  bool HasKey(const std::string& k) const override { return ints_.count(k) || strs_.count(k); }
  void SetInt(const std::string& k, int v) override { strs_.erase(k); ints_[k] = v; }
  void SetString(const std::string& k, const std::string& v) override { ints_.erase(k); strs_[k] = v; }
  void DeleteKey(const std::string& k) override { ints_.erase(k); strs_.erase(k); }
  void DeleteAll() override { ints_.clear(); strs_.clear(); }
  void Commit() override {}
  std::vector<std::pair<std::string, std::string>> Dump() const override { return {}; }
 private:
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strs_;
};
}  // namespace eng
