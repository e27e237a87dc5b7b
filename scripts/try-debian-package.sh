#!/usr/bin/env bash
# Makes the Debian package of a build with `cpack -G DEB`, installs it with apt-get as a
# user would, dependencies and all, runs the command-line tools from /usr/bin, and removes
# the package and every package its installation brought again, so the machine is left as it
# was. A machine that has the package vude installed already is left alone.
#
#     scripts/try-debian-package.sh build/default
set -euo pipefail
build=$(cd "$1" && pwd)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -y -q "$@" </dev/null
}
installed_packages() {
    dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' |
        awk '$2 == "installed" { print $1 }' | sort
}

if [ "$(dpkg-query -W -f='${db:Status-Status}' vude 2>/dev/null)" = installed ]; then
    echo "The package vude is installed on this machine already: not tried, to keep it."
    exit 0
fi

package=$(cd "$build" && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
if [ ! -f "$package" ]; then
    echo "cpack made no package in $build"
    exit 1
fi
echo "Trying $package"

before=$(installed_packages)
remove_what_came() {
    local came
    mapfile -t came < <(comm -13 <(echo "$before") <(installed_packages))
    [ ${#came[@]} -eq 0 ] || apt_get remove --purge "${came[@]}"
}
trap remove_what_came EXIT
# Recommends stay out: they would be installed for good on a user's machine, but here they
# would only be more to remove.
apt_get install --no-install-recommends "$package"

/usr/bin/vudegen --version
/usr/bin/reelmake-cli --version
