#pragma once
// Prompts that answer at random, for the random sessions: files from a pool of good and bad
// files (mostly of the kind the dialog asks for), confirmations either way, numbers and texts
// that a user might type. Each action reseeds them, so a replayed action gets the same answers.
// What was asked is recorded for the checks that follow the action.

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <random>

#include "ui/Prompts.h"

namespace ferinax::ui::monkey {

// The files a dialog may be answered with.
struct FilePool {
    QStringList data;     // spectra, good and bad
    QStringList projects; // projects, good and bad, and those the session saved
    QStringList models;   // impedance.py model files
    QString saveFolder;   // where saves go
};

// What one action asked of the prompts.
struct PromptLog {
    QStringList messages;
    QStringList openedFiles;    // answers of open dialogs
    QStringList openedProjects; // the answers of those that asked for a project
    QStringList savedFiles;  // answers of save dialogs
    int confirmations = 0;
};

class MonkeyPrompts : public Prompts {
  public:
    explicit MonkeyPrompts(FilePool pool) : m_pool(std::move(pool)) {}

    // A new action: new answers from its seed, and a new log.
    void startAction(std::uint64_t seed) {
        m_random.seed(seed);
        log = {};
    }
    // Answers that come before any random one (the session's own saves and opens).
    std::deque<QString> forcedFiles;
    PromptLog log;

    void message(const QString& text) override { log.messages.append(text); }
    bool confirm(const QString&, const QString& question) override {
        log.messages.append(question);
        ++log.confirmations;
        return chance(0.5);
    }
    std::optional<QString> openFile(const QString&, const QString& filter) override {
        auto answer = forced();
        if (!answer) answer = chance(0.1) ? std::nullopt : std::optional(openAnswer(filter));
        if (answer) log.openedFiles.append(*answer);
        if (answer && filter.contains("*.eis")) log.openedProjects.append(*answer);
        return answer;
    }
    // A few data files, now and then a series file saved earlier or a whole folder.
    std::optional<QStringList> openFiles(const QString&, const QString&) override {
        if (chance(0.1)) return std::nullopt;
        QStringList files;
        if (chance(0.15) && !m_series.isEmpty()) {
            files << pick(m_series);
        } else if (chance(0.1)) {
            files << QFileInfo(pick(m_pool.data)).absolutePath();
        } else {
            for (int n = 1 + static_cast<int>(m_random() % 4); n > 0; --n) files << pick(m_pool.data);
        }
        log.openedFiles << files;
        return files;
    }
    std::optional<QString> saveFile(const QString&, const QString& proposed,
                                    const QString&) override {
        return saveAnswer(proposed.section('.', -1));
    }
    std::optional<QString> saveFileWith(const QString&, const SaveDialogSettings& s) override {
        return saveAnswer(s.defaultSuffix);
    }
    void openAddress(const QUrl&) override {}
    std::optional<QColor> chooseColour(const QColor&) override {
        if (chance(0.3)) return std::nullopt;
        return QColor::fromRgb(static_cast<QRgb>(m_random() & 0xffffff));
    }
    std::optional<QFont> chooseFont(const QFont& initial) override {
        if (chance(0.3)) return std::nullopt;
        QFont font = initial;
        font.setPointSize(6 + static_cast<int>(m_random() % 20));
        return font;
    }
    std::optional<int> askInteger(const QString&, const QString&, int value, int minimum,
                                  int maximum) override {
        if (chance(0.2)) return std::nullopt;
        // Mostly small answers: a session should not spend its time on one command.
        const int top = std::min(maximum, std::max(minimum, value) + 8);
        return minimum + static_cast<int>(m_random() % static_cast<unsigned>(top - minimum + 1));
    }
    std::optional<QString> askText(const QString&, const QString&, const QString& text) override {
        static const QStringList texts = {
            "R0-p(R1,C1)", "R0-p(R1-W1,CPE1)-L1", "[R(RC)(RQ)]", "R{R=10}(C{C=1e-6}R{R=100})",
            "R0-p(R1,X1)", "", "((((", "R-C-R-C", "R0-Wo1-Ws1-G1", "R1*(C1^R2)",
        };
        if (chance(0.15)) return std::nullopt;
        return chance(0.2) ? text : pick(texts);
    }

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    QString pick(const QStringList& list) {
        return list.at(static_cast<int>(m_random() % static_cast<std::uint64_t>(list.size())));
    }

  private:
    std::optional<QString> forced() {
        if (forcedFiles.empty()) return std::nullopt;
        QString answer = forcedFiles.front();
        forcedFiles.pop_front();
        return answer;
    }
    QString openAnswer(const QString& filter) {
        // Mostly the kind asked for; now and then anything at all.
        const QStringList all = m_pool.data + m_pool.projects + m_pool.models;
        if (chance(0.15)) return pick(all);
        if (filter.contains("*.eis")) return pick(m_pool.projects);
        if (filter.contains("model files")) return pick(m_pool.models);
        return pick(m_pool.data);
    }
    std::optional<QString> saveAnswer(const QString& suffix) {
        std::optional<QString> answer = forced();
        if (!answer) {
            if (chance(0.1)) return std::nullopt;
            // Now and then a folder that does not exist: the save must fail with a message.
            const QString folder = chance(0.05) ? m_pool.saveFolder + "/missing" : m_pool.saveFolder;
            answer = QString("%1/saved%2.%3").arg(folder).arg(m_random() % 3).arg(suffix);
        }
        log.savedFiles.append(*answer);
        if (answer->endsWith(".eis") && !m_pool.projects.contains(*answer))
            m_pool.projects.append(*answer);
        if (answer->endsWith(".json") && !m_series.contains(*answer)) m_series.append(*answer);
        return answer;
    }

    FilePool m_pool;
    QStringList m_series; // the series (and other JSON) files the session saved
    std::mt19937_64 m_random;
};

} // namespace ferinax::ui::monkey
