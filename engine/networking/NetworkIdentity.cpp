/*
 * Forwards an identity's role and connection queries to NetworkAccess, which works them out from
 * the private fields of this copy, and tells it when the identity is destroyed.
 */
#include "engine/networking/NetworkIdentity.h"

#include "engine/networking/NetworkSystem.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

using detail::NetworkAccess;

void NetworkIdentity::Describe(reflection::ClassBuilder<NetworkIdentity, MonoBehaviour>& c) {
    c.property("isServer", &NetworkIdentity::isServer);
    c.property("isClient", &NetworkIdentity::isClient);
    c.property("isLocalPlayer", &NetworkIdentity::isLocalPlayer);
    c.property("hasAuthority", &NetworkIdentity::hasAuthority);
}

// Only the base is copied directly. The network fields start from their header defaults, such as
// net id 0 and client index -1, before CopySettings runs; a defaulted copy would duplicate the
// source's net id and roles.
NetworkIdentity::NetworkIdentity(const NetworkIdentity& other) : MonoBehaviour(other) {
    NetworkAccess::CopySettings(*this, other);
}

bool NetworkIdentity::isServer() const { return NetworkAccess::IsServer(*this); }
bool NetworkIdentity::isClient() const { return NetworkAccess::IsClient(*this); }
bool NetworkIdentity::isLocalPlayer() const { return NetworkAccess::IsLocalPlayer(*this); }
bool NetworkIdentity::hasAuthority() const { return NetworkAccess::HasAuthority(*this); }
NetworkConnection* NetworkIdentity::clientAuthorityOwner() const { return NetworkAccess::Owner(*this); }
NetworkConnection* NetworkIdentity::connectionToServer() const { return NetworkAccess::ToServer(*this); }
NetworkClient* NetworkIdentity::client() const { return NetworkAccess::ClientOf(*this); }

void NetworkIdentity::OnDestroy() { NetworkAccess::IdentityDestroyed(*this); }

}  // namespace engine
