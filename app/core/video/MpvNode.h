#pragma once

#include <QVariant>
#include <deque>
#include <mpv/client.h>
#include <vector>

namespace tavelo {

// An mpv_node built from a QVariant (string, bool, integer, double, list, map), owning every
// buffer it points into, so it can be handed to libmpv as long as this object lives.
class MpvNode {
public:
    explicit MpvNode(const QVariant& value);
    MpvNode(const MpvNode&) = delete;
    MpvNode& operator=(const MpvNode&) = delete;

    mpv_node* get() { return &root_; }

    // libmpv's node as Qt values; MPV_FORMAT_NONE becomes an invalid QVariant.
    static QVariant toVariant(const mpv_node& node);

private:
    void fill(mpv_node& node, const QVariant& value);
    char* keep(const QByteArray& bytes);

    mpv_node root_{};
    // Stable addresses: deques never move their elements.
    std::deque<QByteArray> strings_;
    std::deque<std::vector<mpv_node>> nodes_;
    std::deque<std::vector<char*>> keys_;
    std::deque<mpv_node_list> lists_;
};

} // namespace tavelo
