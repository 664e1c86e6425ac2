/*
 * Builds small node trees under a TestDriver and checks transforms, lookup by path, sibling order,
 * component hooks and scene loading. Journal components append their hooks to a vector owned by
 * the test, so the order across nodes can be compared as one list. Creating nodes and changing
 * activation act at once, while Start, Update, destruction and requested scene loads wait for
 * driver.Step, so many checks come in pairs, before and after a step.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/headless/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its hooks into a shared journal as "name:Hook".
class Journal : public Component {
public:
    Journal(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void Awake() override { m_log.push_back(m_name + ":Awake"); }
    void OnEnable() override { m_log.push_back(m_name + ":OnEnable"); }
    void Start() override { m_log.push_back(m_name + ":Start"); }
    void Update() override { m_log.push_back(m_name + ":Update"); }
    void OnDisable() override { m_log.push_back(m_name + ":OnDisable"); }
    void OnDestroy() override { m_log.push_back(m_name + ":OnDestroy"); }

private:
    // A reference, so several journals can write into one sequence. The vector must outlive the
    // component.
    std::vector<std::string>& m_log;
    std::string m_name;
};

} // namespace

TEST(Node, ReparentingKeepsTheWorldPositionAndScale)
{
    TestDriver driver;
    Node* a = Node::Create("A");
    a->localPosition = { 100, 50 };
    a->localScale = { 2, 2, 1 };
    Node* b = Node::Create("B");
    b->localPosition = { -30, 10 };
    b->localScale = { 0.5f, 0.25f, 1 };
    Node* child = Node::Create("Child", a);
    child->localPosition = { 10, -5 };
    const Vector3 worldBefore = child->WorldPosition();
    const Vector3 scaleBefore = child->WorldScale();

    // The child's world position is 100 + 2 * 10 = 120 and 50 + 2 * -5 = 40, with scale 2. To stay
    // there under the new parent, its local position has to become (120 + 30) / 0.5 = 300 and (40
    // - 10) / 0.25 = 120, and its local scale 4 and 8.
    child->SetParent(b);

    EXPECT_EQ(child->Parent(), b);
    EXPECT_NEAR(child->WorldPosition().x, worldBefore.x, 1e-4);
    EXPECT_NEAR(child->WorldPosition().y, worldBefore.y, 1e-4);
    EXPECT_NEAR(child->WorldScale().x, scaleBefore.x, 1e-5);
    EXPECT_NEAR(child->WorldScale().y, scaleBefore.y, 1e-5);
}

TEST(Node, ReparentingWithoutKeepingWorldKeepsTheLocalValues)
{
    TestDriver driver;
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    b->localPosition = { 40, 40 };
    Node* child = Node::Create("Child", a);
    child->localPosition = { 1, 2 };
    // The local (1, 2) is kept, so the child moves in the world to 40 + 1 and 40 + 2.
    child->SetParent(b, Node::KeepWorld::No);
    EXPECT_EQ(child->localPosition, Vector3(1, 2));
    EXPECT_EQ(child->WorldPosition(), Vector3(41, 42));
}

TEST(Node, FindFollowsAPathOfChildNames)
{
    TestDriver driver;
    Node* root = Node::Create("Root");
    Node* canvas = Node::Create("Canvas", root);
    Node* board = Node::Create("Board", canvas);
    // The driver's path begins with the root's own name, while a node's Find begins at its
    // children. A path whose last part is missing gives null, not the deepest match.
    EXPECT_EQ(driver.Find("Root/Canvas/Board"), board);
    EXPECT_EQ(root->Find("Canvas/Board"), board);
    EXPECT_EQ(root->Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(board->Path(), "Root/Canvas/Board");
}

TEST(Node, SiblingOrderCanBeChanged)
{
    TestDriver driver;
    Node* parent = Node::Create("P");
    Node* a = Node::Create("A", parent);
    Node* b = Node::Create("B", parent);
    Node* c = Node::Create("C", parent);
    // The order goes from A B C to C A B, then C B A, and finally B C A.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(1), c);
}

TEST(Node, LifecycleHooksRunInOrder)
{
    std::vector<std::string> log; // outlives the driver, whose shutdown still logs
    TestDriver driver;
    Node* node = Node::Create("N");
    node->AddComponent<Journal>(log, "j");
    // Awake and OnEnable have run by the time AddComponent returns. Start waits for the first
    // frame and comes just before the first Update, once only.
    EXPECT_EQ(log, (std::vector<std::string> { "j:Awake", "j:OnEnable" }));
    driver.Step(2);
    EXPECT_EQ(log, (std::vector<std::string> { "j:Awake", "j:OnEnable", "j:Start", "j:Update", "j:Update" }));
    log.clear();
    Node::Destroy(node);
    EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
    driver.Step();
    // The node still gets its Update in the frame that removes it, and is disabled before it is
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string> { "j:Update", "j:OnDisable", "j:OnDestroy" }));
}

TEST(Node, ActivationFollowsTheHierarchyParentFirstOnEnableChildrenFirstOnDisable)
{
    std::vector<std::string> log; // outlives the driver, whose shutdown still logs
    TestDriver driver;
    Node* parent = Node::Create("P");
    Node* child = Node::Create("C", parent);
    parent->AddComponent<Journal>(log, "parent");
    child->AddComponent<Journal>(log, "child");
    // Drops the Awake and OnEnable entries made while adding the components, so only the
    // activation changes are compared.
    log.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string> { "child:OnDisable", "parent:OnDisable" }));

    log.clear();
    child->SetActive(false); // already inactive through its parent: no hook
    EXPECT_TRUE(log.empty());
    // This runs no hook either, as the parent is still inactive. The child is enabled only with
    // the parent, after it; an earlier hook would show up as a child entry at the front of the
    // list.
    child->SetActive(true);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string> { "parent:OnEnable", "child:OnEnable" }));
}

TEST(Node, AComponentAddedToAnInactiveNodeAwakesWhenTheNodeFirstBecomesActive)
{
    std::vector<std::string> log; // outlives the driver, whose shutdown still logs
    TestDriver driver;
    Node* node = Node::Create("N");
    node->SetActive(false);
    node->AddComponent<Journal>(log, "j");
    // A whole frame passes while the node is inactive, which shows that even Awake is held back.
    driver.Step();
    EXPECT_TRUE(log.empty());
    node->SetActive(true);
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string> { "j:Awake", "j:OnEnable", "j:Start", "j:Update" }));
}

TEST(Node, ObjectsKeptAcrossScenesSurviveASceneLoad)
{
    std::vector<std::string> log; // outlives the driver, whose shutdown still logs
    TestDriver driver;
    driver.GetEngine().RegisterScene("Next", [](Node* root) { Node::Create("Fresh", root); });
    Node* old = Node::Create("Old");
    old->AddComponent<Journal>(log, "old");
    Node* kept = Node::Create("Kept");
    driver.GetEngine().DontDestroyOnLoad(kept);

    // This only records the request. The builder runs and the old nodes go during the next step.
    driver.GetEngine().LoadScene("Next");
    driver.Step();

    EXPECT_EQ(driver.Find("Old"), nullptr);
    EXPECT_NE(driver.Find("Fresh"), nullptr);
    // The same pointer comes back, so the node was carried over and not built again.
    EXPECT_EQ(driver.Find("Kept"), kept);
    EXPECT_EQ(driver.GetEngine().ActiveSceneName(), "Next");
    EXPECT_EQ(log.back(), "old:OnDestroy");
}

TEST(Node, FindObjectOfTypeForgetsADestroyedComponent)
{
    std::vector<std::string> log; // outlives the driver, whose shutdown still logs
    TestDriver driver;
    Node* node = Node::Create("N");
    Journal* j = node->AddComponent<Journal>(log, "j");
    EXPECT_EQ(driver.GetEngine().FindObjectOfType<Journal>(), j);
    Node::Destroy(node);
    // The component can be found until the deferred destroy is carried out, so the step has to
    // come before the second lookup.
    driver.Step();
    EXPECT_EQ(driver.GetEngine().FindObjectOfType<Journal>(), nullptr);
}

TEST(Node, ASceneBuiltBeforeTheFirstFrameStartsInIt)
{
    std::vector<std::string> log; // outlives the driver, whose shutdown still logs
    TestDriver driver;
    Engine& engine = driver.GetEngine();
    engine.RegisterScene("First", [&log](Node* root) { Node::Create("Fresh", root)->AddComponent<Journal>(log, "f"); });
    EXPECT_FALSE(engine.SceneJustLoaded());

    engine.LoadSceneNow(); // nothing asked for: nothing built
    EXPECT_FALSE(engine.SceneJustLoaded());
    engine.LoadScene("First");
    // Builds the requested scene without running a frame, so the log stops after OnEnable and
    // Start is left for the first step.
    engine.LoadSceneNow();

    // Built at once, waiting for the frame to start it.
    EXPECT_EQ(engine.ActiveSceneName(), "First");
    EXPECT_TRUE(engine.SceneJustLoaded());
    EXPECT_EQ(log, (std::vector<std::string> { "f:Awake", "f:OnEnable" }));
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string> { "f:Awake", "f:OnEnable", "f:Start", "f:Update" }));
    // The flag was raised before this frame, so the frame that starts the scene also clears it.
    // When the load happens inside a step, as in the next test, the flag is still up after that
    // step.
    EXPECT_FALSE(engine.SceneJustLoaded());
}

TEST(Node, TheFrameThatBuildsASceneSaysSoUntilTheNextFrame)
{
    TestDriver driver;
    Engine& engine = driver.GetEngine();
    engine.RegisterScene("Next", [](Node* root) { Node::Create("Fresh", root); });
    driver.Step();
    EXPECT_FALSE(engine.SceneJustLoaded());
    engine.LoadScene("Next");
    EXPECT_FALSE(engine.SceneJustLoaded()); // only asked for
    // The scene is built during this frame, so the flag can be read after it and falls with the
    // following step.
    driver.Step();
    EXPECT_TRUE(engine.SceneJustLoaded());
    driver.Step();
    EXPECT_FALSE(engine.SceneJustLoaded());
}
