/*
 * Keeps each node's local position, rotation and scale and derives world values on demand. Every
 * write to them stamps the transform, and a cached world value carries the largest stamp on its
 * chain up to the root; a read climbs the chain and recomputes only when that stamp differs. A
 * parent's write thus reaches its descendants without visiting them. SetParent() and the sibling
 * methods also edit the ownership lists kept by the parent node or the runtime.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace sc {

// One counter for all transforms of a runtime: the newest write anywhere on a chain has the
// largest stamp.
void Transform::touch() {
    version_ = owner_.runtime_.nextWriteStamp();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

SceneObject* Transform::parent() const {
    return owner_.parent_;
}

const Mat4& Transform::world(std::uint64_t& version) const {
    const SceneObject* p = owner_.parent_;
    const Mat4* parentWorld = nullptr;
    version = version_;
    if (p) {
        std::uint64_t parentVersion = 0;
        parentWorld = &p->transform().world(parentVersion);
        // With own stamp 5 and parent stamp 7 the result is 7, so a matrix cached at 5 is rebuilt;
        // while neither is written again, 7 matches and the cached one is returned.
        version = std::max(version, parentVersion);
    }
    if (worldAt_ != version) {
        const Mat4 local = composeTRS(localPosition_, localRotation_, localScale_);
        world_ = parentWorld ? *parentWorld * local : local;
        worldAt_ = version;
    }
    return world_;
}

Mat4 Transform::localToWorld() const {
    std::uint64_t version = 0;
    return world(version);
}

Mat4 Transform::worldToLocal() const {
    std::uint64_t version = 0;
    const Mat4& m = world(version);
    // The inverse has a stamp of its own, so it is computed only when asked for and once per
    // change.
    if (inverseWorldAt_ != version) {
        inverseWorld_ = glm::inverse(m);
        inverseWorldAt_ = version;
    }
    return inverseWorld_;
}

Vec3 Transform::position() const {
    // Needs the parent's matrix only, so this node's own is not built.
    if (const SceneObject* p = owner_.parent_) return p->transform().TransformPoint(localPosition_);
    return localPosition_;
}

const Quat& Transform::worldRotation(std::uint64_t& version) const {
    const SceneObject* p = owner_.parent_;
    version = version_;
    if (!p) return localRotation_;
    std::uint64_t parentVersion = 0;
    const Quat& parentRotation = p->transform().worldRotation(parentVersion);
    version = std::max(version, parentVersion);
    if (worldRotationAt_ != version) {
        worldRotation_ = parentRotation * localRotation_;
        worldRotationAt_ = version;
    }
    return worldRotation_;
}

Quat Transform::rotation() const {
    std::uint64_t version = 0;
    return worldRotation(version);
}

const Vec3& Transform::worldScale(std::uint64_t& version) const {
    const SceneObject* p = owner_.parent_;
    version = version_;
    if (!p) return localScale_;
    std::uint64_t parentVersion = 0;
    const Vec3& parentScale = p->transform().worldScale(parentVersion);
    version = std::max(version, parentVersion);
    if (worldScaleAt_ != version) {
        // Multiplied axis by axis without regard to rotation, so under a rotated, unevenly scaled
        // parent this can differ from the scale in the matrix.
        worldScale_ = parentScale * localScale_;
        worldScaleAt_ = version;
    }
    return worldScale_;
}

Vec3 Transform::lossyScale() const {
    std::uint64_t version = 0;
    return worldScale(version);
}

void Transform::setPosition(const Vec3& p) {
    if (const SceneObject* parent = owner_.parent_)
        localPosition_ = parent->transform().InverseTransformPoint(p);
    else
        localPosition_ = p;
    touch();
}

void Transform::setRotation(const Quat& q) {
    // Solves parent * local = q for local, hence the inverse on the left.
    if (const SceneObject* parent = owner_.parent_)
        localRotation_ = glm::normalize(glm::inverse(parent->transform().rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    touch();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return rotation() * local;
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 from = position();
    Vec3 f = worldPoint - from;
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    Vec3 up = worldUp;
    // With up almost parallel to the view direction the cross product below nearly vanishes.
    // Looking straight up, f.y is 1, so the x axis stands in; away from the vertical the y axis
    // does.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
        up = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    // Columns right, up, forward of a rotation whose +z points at the target.
    const Vec3 r = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(SceneObject* newParent, bool worldPositionStays) {
    SceneObject& self = owner_;
    if (newParent == self.parent_) return;
    for (const SceneObject* p = newParent; p; p = p->parent_) {
        if (p == &self) return;  // would make a cycle
    }
    // Read while the old parent is still attached; after the move the same calls would answer for
    // the new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    self.runtime_.attach(self.runtime_.detach(self), newParent);

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3(1);
        // A world scale of 2 under a parent of -4 gives 2 / 4 * -1 = -0.5, and -4 * -0.5 is 2
        // again. The lower bound keeps a parent scale of 0 from dividing by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    // Needed without worldPositionStays too: the local values stay, but the matrix now depends on
    // another chain, whose stamps may be older than the cached one. It also covers the direct
    // write to localScale_.
    touch();
    self.runtime_.hierarchyChanged(self, wasActive);
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children_.size());
}

SceneObject* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return owner_.children_[static_cast<std::size_t>(index)].get();
}

SceneObject* Transform::Find(std::string_view path) const {
    const SceneObject* node = &owner_;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // Cut before the search, so "Canvas/HealthBar" leaves "HealthBar" for the next round, and
        // a trailing slash leaves nothing.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name() == step) {
                next = child.get();
                // The first child of that name is taken for good: if two are called A and only the
                // second has a B, "A/B" is not found.
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<SceneObject*>(node);
}

PooledVector<std::unique_ptr<SceneObject>>& Transform::siblings() const {
    return owner_.parent_ ? owner_.parent_->children_ : owner_.runtime_.roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = siblings();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &owner_) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // This is the place after removal: moving A to 2 in A, B, C first leaves B, C and then inserts
    // at the end, giving B, C, A. An index of 99 is clamped to 2 as well.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    owner_.runtime_.orderStale_ = true;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblings().size()) - 1);
}

std::uint64_t Transform::worldVersion() const {
    // The same stamp world() would report, found without building a matrix.
    std::uint64_t newest = version_;
    for (const SceneObject* p = owner_.parent_; p; p = p->parent_)
        newest = std::max(newest, p->transform().version_);
    return newest;
}

}  // namespace sc
