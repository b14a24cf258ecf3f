#pragma once
// An advertising service that only records: every placement answers as the
// test set it (not ready until then), shows end at once, and nothing covers
// the game. For tests that are not about adverts.
#include "platform/adverts.h"

#include <vector>

namespace gg {

class RecordedAdverts final : public Adverts {
public:
  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placementId) override;
  std::optional<AdContent> content(const std::string& placementId) override;
  void show(const AdContent& content) override;
  void addListener(AdListener& listener) override;
  void show(const std::string& placementId) override;

  bool covering() const override { return false; }
  void tick(double) override {}
  void deliverCallbacks() override;

  std::optional<AdOnScreen> onScreen() const override { return std::nullopt; }
  void close() override {}

  void setAnswer(const std::string& placementId, AdAnswer answer) override { answers_[placementId] = answer; }
  void setResult(ShowResult result) override { result_ = result; }
  void closeShowing() override {}
  AdCounts counts(const std::string& placementId) const override;
  int initializations() const override { return initializations_; }

  const std::string& lastGameId() const { return gameId_; }

private:
  AdAnswer answer(const std::string& placementId) const;
  std::map<std::string, AdAnswer> answers_;
  std::map<std::string, AdCounts> counts_;
  std::vector<std::pair<std::weak_ptr<void>, AdListener*>> listeners_;
  std::vector<std::pair<std::string, ShowResult>> finishedQueue_;
  ShowResult result_ = ShowResult::Finished;
  std::string gameId_;
  int initializations_ = 0;
};

} // namespace gg
