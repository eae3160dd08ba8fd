// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_history.h"

#include "tickets/hit_counter.h"
#include "tickets/ticket.h"

#include <cassert>
#include <charconv>

namespace quorlin {

void LoadedHistory::changed() {
    ++revision_;
    changed_.notify();
}

void LoadedHistory::setGame(Game game) {
    if (game == game_)
        return;
    game_ = game;
    changed();
}

void LoadedHistory::load(DrawTable draws, Game game) {
    game_ = game;
    load(std::move(draws));
}

void LoadedHistory::load(DrawTable draws) {
    assert(draws.width() <= Game::kMaxBalls && "more numbers than a game draws");
    draws_ = std::move(draws);
    hits_ = HitTable(draws_.size(), 0);
    extraHits_ = HitTable(countsTiers() ? draws_.size() : 0, 0);
    tickets_.clear();
    ticketSets_.clear();
    ticketExtraSets_.clear();
    counted_ = false;
    loadedGame_ = {draws_.width(), game_.pool, draws_.extraWidth(),
                   draws_.extraWidth() > 0 ? game_.extraPool : 0};
    changed();
}

bool LoadedHistory::count(const std::vector<std::string>& cleanedTickets, int poolSize) {
    if (counted_ && poolSize_ == poolSize && tickets_ == cleanedTickets)
        return false;
    std::vector<NumberSet> sets = quorlin::ticketSets(cleanedTickets, poolSize);
    HitTable hits = countHits(draws_, sets);
    HitTable extraHits;
    std::vector<NumberSet> extraSets;
    if (countsTiers()) {
        // A same-drum bonus may be any of a ticket's numbers.
        if (loadedGame_.sameDrumBonus())
            extraSets = sets;
        else
            for (const std::string& t : cleanedTickets)
                extraSets.push_back(ticketExtraNumbers(t, loadedGame_));
        extraHits = countExtraHits(draws_, extraSets);
    }
    hits_ = std::move(hits);
    extraHits_ = std::move(extraHits);
    ticketExtraSets_ = std::move(extraSets);
    tickets_ = cleanedTickets;
    ticketSets_ = std::move(sets);
    poolSize_ = poolSize;
    counted_ = true;
    changed();
    return true;
}

namespace {

void appendUnsigned(std::string& out, unsigned value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

void LoadedHistory::appendDrawNumber(std::string& out, int draw) const {
    assert(draw >= 0 && draw < draws_.size() && "no such draw");
    appendUnsigned(out, static_cast<unsigned>(draws_.size() - draw));
}

void LoadedHistory::appendNumber(std::string& out, int draw, int k) const {
    assert(draw >= 0 && draw < draws_.size() && k >= 0 && k < draws_.width() && "no such number");
    appendUnsigned(out, draws_.row(draw)[k]);
}

void LoadedHistory::appendExtraNumber(std::string& out, int draw, int k) const {
    assert(draw >= 0 && draw < draws_.size() && k >= 0 && k < draws_.extraWidth() &&
           "no such extra number");
    appendUnsigned(out, draws_.extraRow(draw)[k]);
}

void LoadedHistory::appendHitsText(std::string& out, int draw) const {
    assert(draw >= 0 && draw < hits_.draws() && "no counts for that draw");
    const uint8_t* counts = hits_.rowCounts(draw);
    if (countsTiers()) {
        // A tier per ticket: at most seven main and two extra hits, a digit each.
        const uint8_t* extra = extraHits_.rowCounts(draw);
        for (int t = 0; t < hits_.tickets(); ++t) {
            out += ' ';
            out += static_cast<char>('0' + counts[t]);
            out += '+';
            out += static_cast<char>('0' + extra[t]);
        }
        return;
    }
    for (int t = 0; t < hits_.tickets(); ++t) {
        // Counts never exceed the seven numbers of a draw, so two digits always suffice.
        out += ' ';
        out += static_cast<char>('0' + counts[t] / 10);
        out += static_cast<char>('0' + counts[t] % 10);
    }
}

std::string LoadedHistory::hitsText(int draw) const {
    std::string out;
    appendHitsText(out, draw);
    return out;
}

} // namespace quorlin
