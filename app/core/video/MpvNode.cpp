/*
 * Converts between QVariant trees and libmpv's mpv_node trees. The constructor has fill() walk the
 * value recursively, writing nodes whose pointers lead into the object's own deques; keep() does
 * the same for text. toVariant() goes the other way and copies what it reads, so its result does
 * not depend on the node's lifetime.
 */
#include "video/MpvNode.h"

#include <QVariantList>
#include <QVariantMap>

namespace tavelo {

MpvNode::MpvNode(const QVariant& value) {
    fill(root_, value);
}

// data() is called on the stored element, not on the argument, because the pointer must lead to
// the buffer this object keeps. Changing that element later could invalidate it.
char* MpvNode::keep(const QByteArray& bytes) {
    strings_.push_back(bytes);
    return strings_.back().data();
}

void MpvNode::fill(mpv_node& node, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        node.format = MPV_FORMAT_FLAG;
        node.u.flag = value.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        node.format = MPV_FORMAT_INT64;
        node.u.int64 = value.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        node.format = MPV_FORMAT_DOUBLE;
        node.u.double_ = value.toDouble();
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList items = value.toList();
        // The vector gets its full size here and is not resized later, so data() stays valid. The
        // recursive fill() calls may append to nodes_, but growing a deque at its end leaves
        // references to its elements intact. The list [1, "a"] gives two children, an INT64 node
        // and a STRING node.
        auto& children = nodes_.emplace_back(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            fill(children[i], items[i]);
        auto& list = lists_.emplace_back();
        list.num = int(items.size());
        list.values = children.data();
        list.keys = nullptr;
        node.format = MPV_FORMAT_NODE_ARRAY;
        node.u.list = &list;
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        auto& children = nodes_.emplace_back(map.size());
        auto& keys = keys_.emplace_back(map.size());
        qsizetype i = 0;
        for (auto it = map.cbegin(); it != map.cend(); ++it, ++i) {
            // keys[i] and children[i] must describe the same entry, as mpv pairs the two arrays by
            // index.
            keys[i] = keep(it.key().toUtf8());
            fill(children[i], it.value());
        }
        auto& list = lists_.emplace_back();
        list.num = int(map.size());
        list.values = children.data();
        list.keys = keys.data();
        node.format = MPV_FORMAT_NODE_MAP;
        node.u.list = &list;
        return;
    }
    // Other types go out as their toString() text; only an invalid QVariant becomes
    // MPV_FORMAT_NONE.
    default:
        if (!value.isValid()) {
            node.format = MPV_FORMAT_NONE;
            return;
        }
        node.format = MPV_FORMAT_STRING;
        node.u.string = keep(value.toString().toUtf8());
        return;
    }
}

QVariant MpvNode::toVariant(const mpv_node& node) {
    switch (node.format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qlonglong(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        list.reserve(node.u.list->num);
        for (int i = 0; i < node.u.list->num; ++i)
            list << toVariant(node.u.list->values[i]);
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return map;
    }
    default:
        return {};
    }
}

} // namespace tavelo
